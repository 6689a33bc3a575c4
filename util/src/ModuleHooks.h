// Services of modules built as their own units (the loopback connection, the Java launcher) that the
// object streams, start-up and natives of this library call; each module defines its own.
#pragma once

class u_Connection;

// Loopback connection: one send or receive step (bytes moved, 0 when nothing moved) and the text of the
// connection's failure (null when none).
int u_Connection__send(u_Connection* connection, const char* buf, int n);
int u_Connection__recv(u_Connection* connection, char* buf, int n);
const char* u_Connection__errorText(u_Connection* connection);
void u_Connection__clinit();
int _u_cleanupWinsock2();

// Java launcher.
const char* _u_shippedJDKVersion();
const char* u_Driver__sfindJdkHome();
bool _u_isJdk11(const char* javaPath);
