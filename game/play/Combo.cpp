/*
 * Decides when quick removals earn praise, using two counters: removals build _count, and a full
 * _count becomes one of _operations. LineLeft advances both and Collided takes them back as the
 * rules allow. Both measure time from _lastRemoveTime, so calls must come in time order on the
 * same clock. _timerActive is true just while a combo is partly built.
 */
#include "game/play/Combo.h"

#include <fmt/format.h>

#include <string>

#include "game/log/LogTool.h"

namespace game {

bool Combo::LineLeft(double now, const Rules& r) {
    const double dt = now - _lastRemoveTime;
    // A zero time means nothing has happened yet, so the first removal cannot count as idle. With
    // a threshold of 10, events at 5 and then 15 praise at once, and that removal starts no combo.
    if (_lastRemoveTime > 0 && dt >= r.IdleGoodThreshold) {
        LogTool::Log(
            fmt::format("[Combo] 玩家idle {0:.2f}s >= {1}s，直接触发Good!", dt, r.IdleGoodThreshold));
        _count = 0;
        _operations = 0;
        _timerActive = false;
        _lastRemoveTime = now;
        return true;
    }
    bool praise = false;
    if (_timerActive) {
        if (dt <= r.TimeWindow) {
            ++_count;
            LogTool::Log(fmt::format("[Combo] 连击中 {0}/{1}（间隔{2:.2f}s，窗口{3}s）", _count,
                                     r.RequiredCount, dt, r.TimeWindow));
        } else if (!r.Interruptible) {
            ++_count;
            LogTool::Log(
                fmt::format("[Combo] 间隔{0:.2f}s > 窗口{1}s，但comboInterruptible=false，继续累积 {2}/{3}",
                            dt, r.TimeWindow, _count, r.RequiredCount));
        } else {
            LogTool::Log(fmt::format("[Combo] combo中断! 原因：间隔{0:.2f}s > 窗口{1}s，", dt, r.TimeWindow) +
                         fmt::format("combo进度丢失（{0}/{1}→0）", _count, r.RequiredCount));
            if (r.OperationInterruptible) {
                LogTool::Log(std::string("[Combo] operation中断! 原因：combo超时失败，") +
                             fmt::format("operation进度丢失（{0}/{1}→0）", _operations, r.OperationRequired));
                _operations = 0;
            }
            // The late removal is itself the first of the next combo, hence 1 and not 0.
            _count = 1;
            LogTool::Log(fmt::format("[Combo] 开始计算新combo {0}/{1}（operation {2}/{3}）", _count,
                                     r.RequiredCount, _operations, r.OperationRequired));
        }
    } else {
        _count = 1;
        _timerActive = true;
        LogTool::Log(fmt::format("[Combo] 开始计算combo {0}/{1}（operation {2}/{3}）", _count,
                                 r.RequiredCount, _operations, r.OperationRequired));
    }
    // With the default rules, removals at 1, 2 and 3 seconds complete one combo, and those at 4, 5
    // and 6 complete the second and return true.
    if (_count >= r.RequiredCount) {
        // Stopping the timer means a pause between two finished combos costs no progress, as long
        // as it stays under the idle threshold.
        _timerActive = false;
        _count = 0;
        ++_operations;
        LogTool::Log(fmt::format("[Combo] combo达成! operation {0}/{1}，", _operations, r.OperationRequired) +
                     fmt::format("离Good还差{0}次", r.OperationRequired - _operations));
        if (_operations >= r.OperationRequired) {
            LogTool::Log("[Combo] >>> 触发Good特效! <<<");
            praise = true;
            _operations = 0;
        }
    }
    _lastRemoveTime = now;
    return praise;
}

void Combo::Collided(double now, const Rules& r) {
    // A bump also restarts the clock, so the idle pause and the combo window are measured from it,
    // although no line was removed.
    _lastRemoveTime = now;
    if (_count > 0 && r.Interruptible) {
        LogTool::Log(fmt::format("[Combo] combo中断! 原因：碰撞扣血，combo进度丢失（{0}/{1}→0）", _count,
                                 r.RequiredCount));
        _count = 0;
        _timerActive = false;
    }
    if (_operations > 0) {
        if (r.OperationInterruptible) {
            LogTool::Log(std::string("[Combo] operation中断! 原因：碰撞扣血，") +
                         fmt::format("operation进度丢失（{0}/{1}→0）", _operations, r.OperationRequired));
            _operations = 0;
        } else {
            LogTool::Log(std::string("[Combo] 碰撞扣血，但operationInterruptible=false，") +
                         fmt::format("operation保持（{0}/{1}）", _operations, r.OperationRequired));
        }
    }
}

void Combo::Reset() {
    _count = 0;
    _operations = 0;
    // Back to zero, which LineLeft reads as no earlier event.
    _lastRemoveTime = 0;
    _timerActive = false;
}

}  // namespace game
