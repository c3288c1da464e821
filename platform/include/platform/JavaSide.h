#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// C++ face of the desktop Java side's control class: tests and the runner set what the Java side answers and read
// what it was asked, without writing JNI. Needs the JVM (startJvm); without it every call logs a line and gives a
// neutral result.
class JavaSide {
public:
    // The first four are what startAll starts; the game never starts the others in play.
    enum class Service { SystemFunction, Analytics, MoreGames, Permission, OlderSystemFunction, Bulletin, AnalyticsKit };
    // How permission requests are answered: inside the request, at a later tick() on the ticking thread, or from
    // a new Java thread.
    enum class AnswerMode { AtOnce, AfterFrames, FromThread };
    struct PermissionPolicy {
        AnswerMode mode = AnswerMode::AtOnce;
        bool grant = true;
        int frames = 0; // AfterFrames: answered by the frames-th tick() after the request (0 and 1: the next)
    };
    struct Email {
        std::string subject, body, file;
    };
    struct UserProperty {
        std::string key, value;
    };
    struct PermissionRequest {
        int requestCode;
        std::int64_t mask;
    };
    struct MoreGamesShow {
        int type;
        std::map<std::string, std::string> parameters;
    };
    // One call of the analytics kit: its operation ("logEventWithParameters", "logEventWithParametersTimed",
    // "endTimedEventWithParameters"), the event's name, its parameters and the timed flag passed.
    struct AnalyticsKitEvent {
        std::string operation, name;
        std::map<std::string, std::string> parameters;
        bool timed = false;
    };
    struct MoreGamesPaths {
        std::string smallButton, button, firstAppIcon, defaultAppIcon;
    };

    // The four service classes the game uses in play start and register themselves through their init entries.
    static bool startAll();
    // One service class starts and registers itself.
    static bool start(Service service);
    // The variant of one service class lacking one method that registration looks up starts and registers;
    // returns that method's name ("" when the variant could not be started).
    static std::string startWithout(Service service);
    // The system-function class calls its destroy entry.
    static void destroySystemFunction();

    // Forgets all records and restores the defaults: storage directory "", other-games paths "", no icon list,
    // debug mode off, permissions granted at once. Waits for answer threads still running.
    static void reset();
    // One frame passed: delayed permission answers that are due are delivered on the calling thread.
    static void tick();

    // What getSdCardPath answers; nullopt makes it answer null.
    static void setStorageDirectory(const std::optional<std::string>& path);
    static void setPermissionPolicy(const PermissionPolicy& policy);
    // Waits until every answer sent from another thread has reached the native entry.
    static void joinAnswerThreads();
    static void setMoreGamesPaths(const MoreGamesPaths& paths);
    static void setIconsPaths(const std::vector<std::string>& paths);
    static void setDebugMode(bool on);
    // With on, every call of the older system-function, bulletin and analytics-kit classes throws (after it is
    // recorded).
    static void setFailingCalls(bool on);
    // The other-games class reports its pictures as downloaded (on the calling thread).
    static void notifyIconsDownloaded();

    static std::vector<std::string> refreshedPaths(); // refreshDCIM, in order
    static std::vector<Email> emails();
    static std::vector<UserProperty> userProperties();
    static int endedSessions();
    static int iconRefreshes();
    static std::vector<MoreGamesShow> moreGamesShows();
    static std::vector<PermissionRequest> permissionRequests();
    // Calls the game makes none of in play (dialogs, toasts, events, ...), as "name(arguments)".
    static std::vector<std::string> otherCalls();
    static std::vector<AnalyticsKitEvent> analyticsKitEvents();
};

} // namespace platform
