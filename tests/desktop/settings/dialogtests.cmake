# The update dialog, the controller and the settings window's pages and dialogs.
tavelo_add_test(tst_updatedlg SOURCES tst_updatedlg.cpp LIBS tavelo_settings Qt6::Test
  ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")
