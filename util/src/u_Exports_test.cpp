// The exported interface of libqlautil that the other native libraries link against: every name below must
// be defined and exported by the shared library.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The demangled names of the library's defined dynamic symbols ("nm -DC --defined-only").
std::set<std::string> exportedNames()
{
    // BM_BINARY_DIR comes from the build and must name the build folder, so the library has to be
    // built before this test runs. Names that the library merely imports are left out by the
    // options, as they would not serve another library.
    std::string command = std::string("nm -DC --defined-only ") + BM_BINARY_DIR + "/util/libqlautil.so";
    std::set<std::string> names;
    // A pipe that cannot be opened gives an empty set, and so does an nm that prints nothing. The
    // test checks for that before it looks up names.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        // Without this the newline would be part of every name and no lookup would match.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // "<address> <kind> <name>"
        std::size_t first = text.find(' ');
        // Only the first two spaces separate fields, since names hold spaces too:
        // "0000000000001234 V vtable for u_Object" gives "vtable for u_Object". A line with fewer
        // than two spaces is skipped.
        std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos)
            names.insert(text.substr(second + 1));
    }
    ::pclose(pipe);
    // Being a set, it holds a name once even where several symbols demangle to the same text, as
    // the variants of one constructor do.
    return names;
}

TEST(ExportsTest, InterfaceOfTheOtherNativeLibraries)
{
    std::set<std::string> names = exportedNames();
    // Stops here when nothing was read, as otherwise every name below would be reported missing
    // and hide the real cause.
    ASSERT_FALSE(names.empty());
    // Each entry must be spelled as the demangler prints it: size_t is "unsigned long" and FILE is
    // "_IO_FILE". A changed parameter type gives a function another symbol, which breaks the
    // libraries linked against it, and shows here as a missing name. The return type of an
    // ordinary function is not part of its symbol, so a change of that goes unnoticed.
    const char* required[] = {
        // object model
        "vtable for u_Object",
        "typeinfo for u_Object",
        "u_Object::make(int)",
        "u_Object::set_make(u_Object* (*)(int))",
        "u_Object::registerPrototypes()",
        "u_Object::walkInstanceof(int, int, u_Object const*)",
        "u_Object::clone(u_Object*, u_Object*)",
        "u_Object::operator new(unsigned long)",
        "u_Object::operator delete(void*)",
        "u_ClassRegistration::u_ClassRegistration(int, void (*)())",
        "u_Object::_self",
        // strings, tables, arrays
        "u_String::lookup(char const*)",
        "u_String::unique(char const*)",
        "u_String::printf(char const*, ...)",
        "u_String::vprintf(char const*, __va_list_tag*)",
        "u_String::_table",
        "u_HashTable::u_HashTable()",
        "u_HashTable::get(void const*)",
        "u_HashTable::put(void const*, u_Object*)",
        "u_Array::u_Array()",
        "u_Array::add(u_Object*)",
        "u_Array::at(int)",
        "u_IntArray::add(int)",
        "u_CharpArray::add(char const*)",
        "u_Integer::_base",
        "_u_table_malloc(unsigned int (*)(void const*, unsigned long), bool (*)(void const*, "
        "void const*), unsigned long)",
        // errors and reports
        "u_Error::mess(char const*, int, int, int)",
        "u_Error::mess(char const*, char const*, char const*, int, int, int, int)",
        "u_Error::do_u_error(char const*)",
        "u_Error::error(char const*)",
        "u_Error::setSignalHandler(void (*)(int))",
        "u_Error::_lastMessage",
        "_u_error(char const*, ...)",
        "_u_perror(char const*, ...)",
        "_u_trapCD()",
        "_u_throwNativeCodeException(void*, char const*)",
        "typeinfo for u_Error",
        "zlibErrorMessage(int)",
        // modes, features, output, traces
        "flag_release",
        "_u_isRelease()",
        "_u_optionDIAGNOSTICS()",
        "_u_optionJSP()",
        "_u_getenv(char const*)",
        "_u_setenv(char const*, char const*)",
        "_u_getUsername()",
        "_u_toolVersionMessage(char const*)",
        "_u_printf(char const*, ...)",
        "_u_fprintf(_IO_FILE*, char const*, ...)",
        "o_printf(char const*, ...)",
        "_u_diagnostics(char const*, ...)",
        "_u_scramble_string(char const*)",
        "Verbose::init(char const*, bool)",
        "Verbose::out(char const*, ...)",
        "Verbose::active() const",
        "vtable for Verbose",
        // heap, text helpers, threads, handles
        "malloc_clean(unsigned long)",
        "u_Heap::_malloc(unsigned long)",
        "u_Heap::show(char const*)",
        "_u_strdup(char const*)",
        "_u_hash64(char const*, int)",
        "u_Misc::regexp_matches(char const*, char const*)",
        "_u_QuickSort(void**, void**, bool (*)(void*, void*))",
        "u_Thread::msleep(long long)",
        "u_Mutex::u_Mutex()",
        "u_Cond::timedwait(u_Mutex*, long)",
        "u_Handles::put(u_Object*)",
        "u_Handles::acquire(int, std::type_info const*, u_Handles::Access)",
        "u_HandleUse::~u_HandleUse()",
        "u_Handles::remove(int)",
        "u_Handles::deleteObject(int)",
        "u_Decision::forgetAll()",
    };
    // EXPECT goes on after a failure, so one run lists all the missing names.
    for (const char* name : required)
        EXPECT_EQ(names.count(name), 1u) << name;
}

}  // namespace
