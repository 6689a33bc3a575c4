// Programs and processes of the native libraries: the search of PATH, child processes (start, wait, kill,
// shell commands), dynamic loading and the errno operations.
#pragma once

// The directory of PATH holding a regular file of that name (interned; the caller keeps it), or null.
const char* _u_search_path(const char* name);
// The parent of that directory ("/opt/t/bin" gives "/opt/t"), interned; null when not found or no "/".
const char* _u_find_home(const char* name);
const char* _u_search_path_home(const char* name);
const char* _u_findCurrentExecHome(const char* name);

// Starts argv[0] (searched in PATH) and returns its pid without waiting.
int _u_spawn0(char** argv);
// Starts program and waits for that child: its exit code, the signal that killed it, or 1 when the wait
// fails. A program that cannot be started prints "execvp: <argv[0]>: <system text>" and gives 1.
int _u_spawnvp(const char* program, char* const* argv, bool unused);
[[noreturn]] void _u_execvp(const char* program, char* const* argv);
int _u_wait(int* status);
// Waits for that child and returns its raw status word; -1 when it is not a child of this process.
int _u_wait0(int pid);
int _u_kill(int pid);
int _u_kill0(int pid, int signal);
int _u_system(const char* command);
unsigned _u_sleep(int seconds);
void _u_yield();
void _u_setProfiler(void (*handler)(int));

void* _u_dlopen(const char* path);
void* _u_dlopen_EC(const char* path);
void* _u_dlsym(void* handle, const char* name);
void* _u_dlsym(const char* name);
void* _u_dlsym_EC(void* handle, const char* name);
const char* _u_dlerror();

int _u_getErrno();
void _u_clearErrno();
// The system's text for errno when code is -1, else for code.
const char* _u_strerror(int code);
