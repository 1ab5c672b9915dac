# cmake -P script: install, check the layout, build and run the host project.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(host_source "${WORK_DIR}/host-source")
set(host_build "${WORK_DIR}/host-build")

function(run_step what)
  execute_process(COMMAND ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}\n${errors}")
  endif()
  message(STATUS "${what}: ok\n${output}")
endfunction()

# The library may be older than its sources when only the tests were built.
run_step("build of the library" "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target QuorvexCore)
run_step("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component QuorvexCore)

foreach(expected
    include/quorvex/core/model/JobInfo.h
    include/quorvex/core/model/Profile.h
    include/quorvex/core/foundation/Json.h
    include/quorvex/core/ports/IJobSource.h
    include/quorvex/core/engine/JobProcessor.h
    include/quorvex/core/engine/InMemoryJobStore.h)
  if(NOT EXISTS "${prefix}/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
file(GLOB_RECURSE configs "${prefix}/*/QuorvexCoreConfig.cmake")
file(GLOB_RECURSE versions "${prefix}/*/QuorvexCoreConfigVersion.cmake")
file(GLOB_RECURSE libraries "${prefix}/*/libQuorvexCore.so*")
if(NOT configs OR NOT versions OR NOT libraries)
  message(FATAL_ERROR "package files missing: config '${configs}', version '${versions}', library '${libraries}'")
endif()

file(MAKE_DIRECTORY "${host_source}")
file(COPY "${HOST_SOURCE_DIR}/main.cpp" DESTINATION "${host_source}")
configure_file("${HOST_SOURCE_DIR}/CMakeLists.txt.in" "${host_source}/CMakeLists.txt" COPYONLY)

set(build_type_arg)
if(BUILD_TYPE)
  set(build_type_arg "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
endif()
set(host_flags_args)
if(HOST_FLAGS)
  set(host_flags_args "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}")
endif()
run_step("configure of the host" "${CMAKE_COMMAND}"
  -S "${host_source}" -B "${host_build}" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
  ${host_flags_args}
  "-DCMAKE_PREFIX_PATH=${prefix}"
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  ${build_type_arg})
run_step("build of the host" "${CMAKE_COMMAND}" --build "${host_build}")
run_step("run of the host" "${host_build}/quorvex_host")
