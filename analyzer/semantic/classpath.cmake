# The class-path readers, library bm_classpath: zip and jar archives, class files, the class path, the
# modifiers and the timing log. They stand alone (zlib and the utility library); the binding of class files
# into the model is part of bm_semantic. Included by this folder's CMakeLists.txt.
set(BM_CLASSPATH_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(bm_classpath STATIC
  ${BM_CLASSPATH_DIR}/Archive.cpp
  ${BM_CLASSPATH_DIR}/ArchiveDictionary.cpp
  ${BM_CLASSPATH_DIR}/ClassFile.cpp
  ${BM_CLASSPATH_DIR}/ClassPath.cpp
  ${BM_CLASSPATH_DIR}/ClassPathFatal.cpp
  ${BM_CLASSPATH_DIR}/Fileunit.cpp
  ${BM_CLASSPATH_DIR}/HashTable.cpp
  ${BM_CLASSPATH_DIR}/JavaModifiers.cpp
  ${BM_CLASSPATH_DIR}/TimeLog.cpp
)
target_include_directories(bm_classpath PUBLIC ${BM_CLASSPATH_DIR})
target_link_libraries(bm_classpath PUBLIC ZLIB::ZLIB bm_util)

# Test support of the class-path tests: class files and jars made by javac and jar once per build tree,
# folders kept to the end of the process, and the class-path corpus.
add_library(bm_classpath_testsupport STATIC
  ${BM_CLASSPATH_DIR}/ClassPathTestFixtures.cpp
  ${BM_CLASSPATH_DIR}/ClassPathCorpus.cpp)
target_link_libraries(bm_classpath_testsupport PUBLIC bm_classpath bm_testsupport GTest::gtest)
target_compile_definitions(bm_classpath_testsupport PRIVATE
  BM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BM_BINARY_DIR="${PROJECT_BINARY_DIR}")

bm_add_test(classpath_core_test
  ${BM_CLASSPATH_DIR}/HashTable_test.cpp
  ${BM_CLASSPATH_DIR}/TimeLog_test.cpp
  ${BM_CLASSPATH_DIR}/ClassPath_test.cpp
  LIBS bm_classpath bm_testsupport)
bm_add_test(classpath_archive_test
  ${BM_CLASSPATH_DIR}/Archive_test.cpp
  LIBS bm_classpath_testsupport)
bm_add_test(classpath_classfile_test
  ${BM_CLASSPATH_DIR}/ClassFile_test.cpp
  LIBS bm_classpath_testsupport)
bm_add_test(classpath_binding_test
  ${BM_CLASSPATH_DIR}/ClassFileDictionary_test.cpp
  ${BM_CLASSPATH_DIR}/ClassPathTestEngine.cpp
  LIBS bm_semantic bm_classpath_testsupport)

# Benchmark (not run by ctest): every class of rt7.jar indexed, inflated, parsed and bound.
add_executable(classpath_benchmark
  ${BM_CLASSPATH_DIR}/ClassPathBenchmark.cpp
  ${BM_CLASSPATH_DIR}/ClassPathCorpus.cpp
  ${BM_CLASSPATH_DIR}/ClassPathTestEngine.cpp)
target_link_libraries(classpath_benchmark PRIVATE bm_semantic benchmark::benchmark)
target_compile_definitions(classpath_benchmark PRIVATE BM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
