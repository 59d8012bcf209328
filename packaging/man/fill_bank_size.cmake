# cmake -DIN=page.in -DOUT=page -DSIZE=bank_size.txt -P fill_bank_size.cmake
# Fills @LAB_BANK_SIZE@ of a manual page with the number that the bank
# printed into SIZE.
file(STRINGS ${SIZE} LAB_BANK_SIZE LIMIT_COUNT 1)
if(NOT LAB_BANK_SIZE MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "${SIZE}: no number of questions: '${LAB_BANK_SIZE}'")
endif()
configure_file(${IN} ${OUT} @ONLY)
