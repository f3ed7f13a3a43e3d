# The template of every text the game shows (cmake -P): xgettext's extraction of the code's
# tr / trc / trn calls, and the data assets' words as the game looks them up (asset_messages),
# merged by msgcat into OUT. A translator merges it into a catalogue with
#   msgmerge --update po/en.po build/po/courthero.pot
# Called with -D XGETTEXT= MSGCAT= SOURCE_DIR= ASSET_MESSAGES= DATA_ROOTS= (;-separated) OUT=.
foreach(var XGETTEXT MSGCAT SOURCE_DIR ASSET_MESSAGES DATA_ROOTS OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CatalogueTemplate.cmake needs -D ${var}=...")
  endif()
endforeach()

set(_sources)
foreach(folder engine core physics players match storage progression shop net social ads ui app)
  file(GLOB_RECURSE _found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND _sources ${_found})
endforeach()
list(SORT _sources)

get_filename_component(_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
set(_code "${OUT}.code")
set(_assets "${OUT}.assets")
execute_process(
  COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --keyword= --keyword=tr --keyword=trc:1c,2
          --keyword=trn:1,1 --add-comments=TRANSLATORS: --package-name=courthero --no-wrap
          --output=${_code} ${_sources}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${_err}")
endif()
execute_process(COMMAND "${ASSET_MESSAGES}" ${DATA_ROOTS} OUTPUT_FILE "${_assets}" RESULT_VARIABLE _rc
                ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "asset_messages failed: ${_err}")
endif()
execute_process(COMMAND "${MSGCAT}" --use-first --no-wrap --output-file=${OUT} ${_code} ${_assets}
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "msgcat failed: ${_err}")
endif()
file(REMOVE "${_code}" "${_assets}")
