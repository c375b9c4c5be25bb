# The lap and companion file encoders (with their file helpers): a library of their own, linked by the test
# support, the example-session generator (tools/example_session), the fuzz seed generator (tools/fuzz_seeds)
# and the structure-aware fuzz targets (fuzz/). Included by tests/ and, in a build without tests, by fuzz/.
set(ENCODER_SOURCES BitWriter.cpp BitWriter.h LapImageBuilder.cpp LapImageBuilder.h CompanionBuilders.cpp
  CompanionBuilders.h TestFiles.cpp TestFiles.h)
list(TRANSFORM ENCODER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/tests/support/)
add_library(trelvik_encoders STATIC ${ENCODER_SOURCES})
target_include_directories(trelvik_encoders PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(trelvik_encoders PUBLIC Qt6::Core)
