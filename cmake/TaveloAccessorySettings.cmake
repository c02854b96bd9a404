# Settings the dial SDK library, the desktop application and the accessory test peer share: the
# customer code the application starts the library with, the all-devices code, the message
# cipher key and the receiver authentication table. The defaults are test values; a release build
# passes the values of the accessories' firmware on the command line (-D...).
include_guard(GLOBAL)

set(TAVELO_ACCESSORY_CUSTOMER_CODE "5A3C7E01" CACHE STRING
  "Customer code (8 upper-case hex digits) the application passes to the dial SDK")
set(TAVELO_ACCESSORY_ALL_DEVICES_CODE "A11DE71C" CACHE STRING
  "Customer code that selects every supported device of the dial SDK")
set(TAVELO_ACCESSORY_CIPHER_KEY "3C1A9F0E7B2D48C6A5E1093F6D7C2B84" CACHE STRING
  "Accessory message cipher key: 16 bytes as 32 hex digits")
set(TAVELO_ACCESSORY_AUTH_TABLE
  "5E2A91C7;0B7D3F16;C48E2A09;71F05B3D;9A3C6E12;E6D1047B;2F98B5A4;83C7E91F;4D1A7C60;B2E53F8D;17F9A2C4;D86B3E05;6A0C9D71;F3457B2E;08E1C6A9;9C2F5D13"
  CACHE STRING "Receiver authentication table: 16 words of 8 hex digits, separated by ';'")

string(LENGTH "${TAVELO_ACCESSORY_CIPHER_KEY}" _tavelo_key_length)
if(NOT _tavelo_key_length EQUAL 32)
  message(FATAL_ERROR "TAVELO_ACCESSORY_CIPHER_KEY must be 32 hex digits")
endif()
string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1, " TAVELO_ACCESSORY_CIPHER_KEY_BYTES
  "${TAVELO_ACCESSORY_CIPHER_KEY}")
list(LENGTH TAVELO_ACCESSORY_AUTH_TABLE _tavelo_auth_count)
if(NOT _tavelo_auth_count EQUAL 16)
  message(FATAL_ERROR "TAVELO_ACCESSORY_AUTH_TABLE must hold 16 words")
endif()
set(TAVELO_ACCESSORY_AUTH_WORDS "")
foreach(word IN LISTS TAVELO_ACCESSORY_AUTH_TABLE)
  string(APPEND TAVELO_ACCESSORY_AUTH_WORDS "0x${word}u, ")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/accessorysettings.h.in
  ${CMAKE_BINARY_DIR}/generated/accessory/accessorysettings.h @ONLY)
if(NOT TARGET tavelo_accessory_settings)
  add_library(tavelo_accessory_settings INTERFACE)
  target_include_directories(tavelo_accessory_settings INTERFACE ${CMAKE_BINARY_DIR}/generated/accessory)
endif()
