# Fails when a file under app/services or app/viewmodels of SOURCE_DIR
# includes a file of the shell or of the style, the layers above them: by its
# path ("app/shell/...", "app/style/...") or by the bare name of such a file
# (the client library can find those by name too).
# Lists every offending line.
file(GLOB shell_files RELATIVE "${SOURCE_DIR}/app/shell" "${SOURCE_DIR}/app/shell/*")
file(GLOB style_files RELATIVE "${SOURCE_DIR}/app/style" "${SOURCE_DIR}/app/style/*")
list(APPEND shell_files ${style_files})
file(GLOB_RECURSE checked_files
  "${SOURCE_DIR}/app/services/*.h" "${SOURCE_DIR}/app/services/*.cpp"
  "${SOURCE_DIR}/app/viewmodels/*.h" "${SOURCE_DIR}/app/viewmodels/*.cpp")
if(NOT checked_files)
  message(FATAL_ERROR "no sources found below ${SOURCE_DIR}/app")
endif()

set(offences "")
foreach(file IN LISTS checked_files)
  get_filename_component(own_dir "${file}" DIRECTORY)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
    set(upward FALSE)
    if(included MATCHES "^app/(shell|style)/")
      set(upward TRUE)
    elseif(NOT included MATCHES "/" AND NOT EXISTS "${own_dir}/${included}")
      list(FIND shell_files "${included}" found)
      if(found GREATER -1)
        set(upward TRUE)
      endif()
    endif()
    if(upward)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      string(APPEND offences "  ${shown}: ${line}\n")
    endif()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "services and view models must not include the shell or the style:\n${offences}")
endif()
