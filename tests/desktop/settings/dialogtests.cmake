# The update dialog, the controller and the settings window's pages and dialogs.
tavelo_add_test(tst_updatedlg SOURCES tst_updatedlg.cpp LIBS tavelo_settings tavelo_loopback_tls tavelo_translations Qt6::Test
  ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")
target_include_directories(tst_updatedlg PRIVATE ${CMAKE_SOURCE_DIR}/tests/desktop/common)
tavelo_add_test(tst_settingscontroller SOURCES tst_settingscontroller.cpp
  LIBS tavelo_settings tavelo_settingsapp tavelo_application tavelo_actionmanager Qt6::Test)
tavelo_add_test(tst_settingsscreensaverdialog SOURCES tst_settingsscreensaverdialog.cpp LIBS tavelo_settings Qt6::Test)
tavelo_add_test(tst_settingswindow SOURCES tst_settingswindow.cpp LIBS tavelo_settings Qt6::Test)
