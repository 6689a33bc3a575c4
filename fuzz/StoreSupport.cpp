// Start-up of the native libraries for the fuzz targets, and the use of each object read.
#include "StoreSupport.h"

#include <cstdlib>
#include <mutex>

#include "FuzzSupport.h"
#include "LibTUtil.h"
#include "u_Error.h"
#include "u_Meter.h"
#include "u_ObjectOutput.h"
#include "u_Object.h"
#include "u_Streams.h"

namespace fuzzing {

void startStore()
{
    static std::once_flag once;
    std::call_once(once, [] {
        setenv("HOME", scratchFolder().c_str(), 1);
        unsetenv("KOVRA_USER_DIR");
        LibTUtil::clinit();
    });
}

void use(u_Object* object)
{
    if (object == nullptr)
        return;
    try {
        object->show(nullOutput());
        if (object->is(U_CODE_METER)) {
            // A meter read is stepped through its counters as its users do.
            auto* meter = static_cast<u_Meter*>(object);
            for (int i = 0; i < meter->numCounters(); ++i)
                meter->atLastValue(i);
            meter->progress();
            meter->increase();
        }
        u_ObjectOutput out(new u_ByteArrayOutputStream());
        out.writeObject(object);
        out.close();
    } catch (const u_Error&) {
        // A writer may refuse what it was given.
    }
}

void deleteReceived(u_Object* object)
{
    if (object != nullptr && !object->is(U_CODE_STRING))  // a text read is the interned one, never released
        delete object;
}

void useAndDelete(u_Object* object)
{
    use(object);
    deleteReceived(object);
}

}  // namespace fuzzing
