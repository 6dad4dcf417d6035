/*
 * Turns SIGTERM and SIGINT into an ordinary callback: the handler sets a flag and posts a
 * semaphore, and a watcher thread wakes to run the callback at most once. The state is file-wide,
 * so only one QuitSignal may live at a time.
 */
#include "app/QuitSignal.h"

#include <semaphore.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace app {

namespace {
sem_t g_wake;
std::atomic<bool> g_received = false, g_closing = false;
struct sigaction g_oldTerm, g_oldInt;
std::thread g_watcher;

extern "C" void OnSignal(int) {
    // Both are async-signal-safe; the watcher does the rest.
    g_received = true;
    sem_post(&g_wake);
}
}  // namespace

QuitSignal::QuitSignal(std::function<void()> onSignal) {
    g_received = false;
    g_closing = false;
    sem_init(&g_wake, 0, 0);
    g_watcher = std::thread([onSignal = std::move(onSignal)] {
        // An interrupted sem_wait returns nonzero without a post, so it waits again.
        while (sem_wait(&g_wake) != 0) {
        }
        if (!g_closing && onSignal) onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_oldTerm);
    sigaction(SIGINT, &action, &g_oldInt);
}

QuitSignal::~QuitSignal() {
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    sigaction(SIGINT, &g_oldInt, nullptr);
    if (!g_received) {
        // Set before the post, so the woken watcher skips the callback and join can return.
        g_closing = true;
        sem_post(&g_wake);
    }
    g_watcher.join();
    sem_destroy(&g_wake);
}

bool QuitSignal::Received() {
    return g_received;
}

}  // namespace app
