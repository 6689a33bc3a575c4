// Weak defaults of the services of separately built modules (see ModuleHooks.h): no connection moves a
// byte, and the launcher knows no JDK.
#include "ModuleHooks.h"

#define U_WEAK __attribute__((weak))

U_WEAK int u_Connection__send(u_Connection*, const char*, int) { return 0; }
U_WEAK int u_Connection__recv(u_Connection*, char*, int) { return 0; }
U_WEAK const char* u_Connection__errorText(u_Connection*) { return "no connection"; }
U_WEAK void u_Connection__clinit() {}
U_WEAK int _u_cleanupWinsock2() { return 0; }

U_WEAK const char* _u_shippedJDKVersion() { return "1.3"; }
U_WEAK const char* u_Driver__sfindJdkHome() { return nullptr; }
U_WEAK bool _u_isJdk11(const char*) { return false; }
