/*
 * Unregisters by the same base-class address that setPermissionDelegate stored as requester.
 */
#include "framework/RuntimePermissionDelegate.h"

#include "framework/RuntimePermissionManager.h"

RuntimePermissionDelegate::~RuntimePermissionDelegate()
{
    RuntimePermissionManager::getInstance()->clearPermissionResultCallback(this);
}
