// Start-up of the native libraries for the fuzz targets of object streams and the results store, and
// what those targets do with each object they read.
#pragma once

class u_Object;

namespace fuzzing {

// Once per process: HOME becomes the scratch folder (KOVRA_USER_DIR unset), so that settings and results
// land there, then the results store starts, registering every class both libraries can read.
void startStore();

// Uses an object the way its readers do: shows it (a meter is also stepped) and writes it back to an object
// stream in memory. Null does nothing.
void use(u_Object* object);

// Frees a top object received as its receiver does (an interned text lives as long as the process). A
// record's destructor frees every other object its read made; those of a plain array or table go with the
// JBPlainGraphExtras the target keeps around its reads.
void deleteReceived(u_Object* object);

// use, then deleteReceived.
void useAndDelete(u_Object* object);

}  // namespace fuzzing
