/*
 * Forwards the request code and mask unchanged to the RuntimePermissionJNI instance.
 */
#include "framework/RuntimePermission.h"

#include "framework/RuntimePermissionJNI.h"

void RuntimePermission::requestRuntimePermissions(int requestCode, long mask)
{
    RuntimePermissionJNI::getInstance()->requestRuntimePermissions(requestCode, mask);
}
