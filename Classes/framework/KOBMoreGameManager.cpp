/*
 * Keeps a plain, unowned pointer to one receiver and carries the download notice over to the main
 * thread.
 */
#include "framework/KOBMoreGameManager.h"

#include "engine/base/MainThreadQueue.h"
#include "framework/MoreGamesJNI.h"

KOBMoreGameManager* KOBMoreGameManager::getInstance()
{
    static KOBMoreGameManager* instance = new KOBMoreGameManager();
    return instance;
}

void KOBMoreGameManager::show(int type, const std::map<std::string, std::string>& parameters)
{
    MoreGamesJNI::getInstance()->show(type, parameters);
}

void KOBMoreGameManager::setDownloadedDelegate(KOBMoreGameDelegate* delegate)
{
    m_pDownloadedDelegate = delegate;
}

void KOBMoreGameManager::removeDownloadedDelegate(KOBMoreGameDelegate* delegate)
{
    // The comparison stops an older button's destructor from unregistering a newer one.
    if (m_pDownloadedDelegate == delegate) m_pDownloadedDelegate = nullptr;
}

void KOBMoreGameManager::notifyImagesDownloaded()
{
    engine::MainThreadQueue::getInstance()->post([this] {
        // The pointer is read inside the task, so it stays on the main thread.
        if (m_pDownloadedDelegate) m_pDownloadedDelegate->downloadImagesFinished();
    });
}
