# Class path, zip and jar archives, class files and the class-file binding: library bm_classpath.
# Included at the end of this folder's CMakeLists.txt. The readers stand alone (zlib and the utility
# library); the binding to the type model joins when the semantic, front-end and message libraries exist.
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

set(BM_CLASSPATH_BINDING OFF)
if(TARGET bm_semantic AND TARGET bm_frontend AND TARGET bm_messages)
  set(BM_CLASSPATH_BINDING ON)
  target_sources(bm_classpath PRIVATE
    ${BM_CLASSPATH_DIR}/ClassFileDictionary.cpp
    ${BM_CLASSPATH_DIR}/ClassPathMessages.cpp
    ${BM_CLASSPATH_DIR}/GlobalDictionary.cpp
    ${BM_CLASSPATH_DIR}/PackageDictionary.cpp
    ${BM_CLASSPATH_DIR}/PackageScanner.cpp
  )
  target_link_libraries(bm_classpath PUBLIC bm_semantic bm_frontend bm_messages)
endif()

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
if(BM_CLASSPATH_BINDING)
  bm_add_test(classpath_binding_test
    ${BM_CLASSPATH_DIR}/ClassFileDictionary_test.cpp
    ${BM_CLASSPATH_DIR}/ClassPathTestEngine.cpp
    LIBS bm_classpath_testsupport)
endif()

# Benchmark (not run by ctest): every class of rt7.jar indexed, inflated, parsed and bound.
find_package(benchmark QUIET)
if(benchmark_FOUND AND BM_CLASSPATH_BINDING)
  add_executable(classpath_benchmark
    ${BM_CLASSPATH_DIR}/ClassPathBenchmark.cpp
    ${BM_CLASSPATH_DIR}/ClassPathCorpus.cpp
    ${BM_CLASSPATH_DIR}/ClassPathTestEngine.cpp)
  target_link_libraries(classpath_benchmark PRIVATE bm_classpath benchmark::benchmark)
  target_compile_definitions(classpath_benchmark PRIVATE BM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
