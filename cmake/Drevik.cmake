# Shared build rules: warnings, sanitizers, and one static library per folder.

add_library(drevik_options INTERFACE)
target_include_directories(drevik_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(drevik_options INTERFACE -Wall -Wextra)
# The build's resource folder: the files kept in resources/ plus the data the build makes.
set(DREVIK_BUILD_RESOURCES_DIR ${PROJECT_BINARY_DIR}/built-resources)
set(DREVIK_FACTORY_SOUNDS_STAMP ${PROJECT_BINARY_DIR}/resources/factory-sounds.stamp)
# The LV2 bundle, laid out in the build as it is installed, alone in its folder (an LV2 path).
set(DREVIK_LV2_BUNDLE_DIR ${PROJECT_BINARY_DIR}/lv2-bundles/drevik.lv2)
target_compile_definitions(drevik_options INTERFACE
  DREVIK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  DREVIK_BUILD_RESOURCES_DIR="${DREVIK_BUILD_RESOURCES_DIR}")

if(DREVIK_SANITIZE)
  set(DREVIK_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  target_compile_options(drevik_options INTERFACE ${DREVIK_SANITIZER_FLAGS})
  target_link_options(drevik_options INTERFACE ${DREVIK_SANITIZER_FLAGS})
endif()
if(DREVIK_THREAD_SANITIZE)
  if(DREVIK_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  set(DREVIK_THREAD_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(drevik_options INTERFACE ${DREVIK_THREAD_SANITIZER_FLAGS})
  target_link_options(drevik_options INTERFACE ${DREVIK_THREAD_SANITIZER_FLAGS})
endif()
if(DREVIK_FUZZ)
  # Coverage instrumentation for every library the fuzz targets link.
  target_compile_options(drevik_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# drevik_library(NAME DIR [EXCLUDE files ...] [DEPS ...]): a static library of every .cpp under
# DIR but the EXCLUDE ones (full paths, such as a program's main file).
function(drevik_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.hpp)
  if(NOT sources)
    # A layer that has no code yet still links as a name.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE drevik_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  target_link_libraries(${name} PUBLIC drevik_options ${ARG_DEPS})
endfunction()

# drevik_test(NAME DIR [RESOURCES] [SERIAL] [DEPS ...]): one GoogleTest executable of every .cpp
# under DIR; RESOURCES when its tests read the build's resource folder, which is then complete
# before they are built (its generators are host programs, so only such executables build the
# whole system); SERIAL when its tests run in real time and must not share the machine with others.
function(drevik_test name dir)
  cmake_parse_arguments(ARG "RESOURCES;SERIAL" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE drevik_test_support ${ARG_DEPS} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  if(ARG_SERIAL)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
  if(ARG_RESOURCES)
    add_dependencies(${name} drevik_resources)
  endif()
endfunction()
