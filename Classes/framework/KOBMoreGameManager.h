#pragma once

#include <map>
#include <string>

// Receiver of the notice that the other-games pictures are downloaded (the other-games button).
class KOBMoreGameDelegate {
public:
    virtual void downloadImagesFinished() = 0;

protected:
    ~KOBMoreGameDelegate() = default;
};

// The studio's other-games page and the one receiver of the pictures-downloaded notice.
// Main thread only.
class KOBMoreGameManager {
public:
    static KOBMoreGameManager* getInstance();

    // Opens the page of the given type with the parameters (the game: type 2, none).
    void show(int type, const std::map<std::string, std::string>& parameters = {});

    // Makes delegate the one receiver of the notice, replacing an earlier one.
    void setDownloadedDelegate(KOBMoreGameDelegate* delegate);
    // Unregisters delegate when it is the receiver; a receiver calls this before it goes away.
    void removeDownloadedDelegate(KOBMoreGameDelegate* delegate);
    KOBMoreGameDelegate* getDownloadedDelegate() const { return m_pDownloadedDelegate; }

    // The Java side reports the pictures downloaded (any thread): the receiver registered when the main thread
    // runs its queue next is told.
    void notifyImagesDownloaded();

private:
    KOBMoreGameManager() = default;

    KOBMoreGameDelegate* m_pDownloadedDelegate = nullptr;
};
