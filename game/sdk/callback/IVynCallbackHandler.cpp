#include "game/sdk/callback/IVynCallbackHandler.h"

#include <string>

namespace TarvoSDK {

int FailureCode(const VynCallbackData& data) {
    return data.Data ? data.Data->Code : -1;
}

std::string FailureMessage(const VynCallbackData& data) {
    return data.Data && data.Data->Message ? *data.Data->Message : std::string("Unknown error");
}

}  // namespace TarvoSDK
