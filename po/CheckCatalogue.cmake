# Fails when a text the game shows has no translation in CATALOGUE (cmake -P): the template of
# the code's and the assets' texts (CatalogueTemplate.cmake), then gettext's msgcmp, which names
# each message the catalogue lacks or leaves untranslated. Entries the game no longer uses are
# reported as warnings.
include("${CMAKE_CURRENT_LIST_DIR}/CatalogueTemplate.cmake")
execute_process(COMMAND "${MSGCMP}" "${CATALOGUE}" "${OUT}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _out
                ERROR_VARIABLE _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${CATALOGUE} does not translate every text the game shows:\n${_out}")
endif()
message(STATUS "${CATALOGUE} translates every text the game shows\n${_out}")
