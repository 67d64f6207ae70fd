#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

// SDL and EGL load Mesa for each context and unload it after: the driver's one-time allocations,
// held by its own globals, then look leaked to the leak checker, from a module it can no longer
// name. Kept loaded for the whole run, they stay reachable, so the checker stays on for ours.
class GraphicsDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* library : {"libEGL.so.1", "libGLESv2.so.2", "libEGL_mesa.so.0", "libglapi.so.0"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
        for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib64/dri",
                                   "/usr/lib/dri"}) {
            dlopen((std::string(folder) + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
        }
    }
};

const ::testing::Environment* const kDrivers = ::testing::AddGlobalTestEnvironment(new GraphicsDrivers);

}  // namespace
}  // namespace plunge
