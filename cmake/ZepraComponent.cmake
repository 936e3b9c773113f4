# zepra_component(NAME [DEPS targets...] [UI_DEPS targets...] [TEST_DEPS targets...])
#
# One static library from the folder's *.cpp files; a NAME_ui library from ui/*.cpp (Qt Widgets),
# when the folder has one; one test program from tests/*.cpp, when there is one, whose GoogleTest
# cases are registered with CTest one by one.
function(zepra_component name)
  cmake_parse_arguments(ZC "" "" "DEPS;UI_DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ZC_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ZC_DEPS})
  endif()

  file(GLOB uisrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  file(GLOB uihdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
  if(uisrcs)
    add_library(${name}_ui STATIC ${uisrcs} ${uihdrs})
    set_target_properties(${name}_ui PROPERTIES AUTOMOC ON)
    target_link_libraries(${name}_ui PUBLIC ${name} ${ZC_UI_DEPS}
      Qt6::Widgets Qt6::PrintSupport Qt6::Svg)
  endif()

  file(GLOB testsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(testsrcs)
    if(ZEPRA_SANITIZE)
      list(APPEND testsrcs ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
    endif()
    add_executable(${name}_tests ${testsrcs})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ZC_TEST_DEPS}
      GTest::gtest GTest::gmock GTest::gtest_main)
    if(TARGET ${name}_ui)
      set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
      target_link_libraries(${name}_tests PRIVATE ${name}_ui Qt6::Test)
    endif()
    target_compile_definitions(${name}_tests PRIVATE
      ZEPRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZEPRA_APP_DIR="${ZEPRA_APP_DIR}")
    gtest_discover_tests(${name}_tests
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endif()
endfunction()
