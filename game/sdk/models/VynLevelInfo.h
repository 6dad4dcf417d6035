#pragma once

namespace TarvoSDK {

// Analytics of one level.
struct VynLevelInfo {
    int LevelId = 0;   // "levelId"
    int Duration = 0;  // "duration"
    int Progress = 0;  // "progress"
};

}  // namespace TarvoSDK
