# The device build of the game's native library (ndk-build). The desktop build does not use it.
LOCAL_PATH := $(call my-dir)

include $(CLEAR_VARS)

LOCAL_MODULE := pizza_shared
LOCAL_MODULE_FILENAME := libpizza

# sources: begin (tools/update-android-mk writes this list)
LOCAL_SRC_FILES := \
    ../Classes/Depends/Extension/AnimationHelp.cpp \
    ../Classes/Depends/Extension/ArmatureHelper.cpp \
    ../Classes/Depends/Extension/AssetCheck.cpp \
    ../Classes/Depends/Extension/HitBox.cpp \
    ../Classes/Depends/Extension/MyRenderTexture.cpp \
    ../Classes/Depends/Extension/PKVisibleRect.cpp \
    ../Classes/Depends/Extension/StringHelp.cpp \
    ../Classes/GameApp.cpp \
    ../Classes/NativeAppInit.cpp \
    ../Classes/Unit/CircleMove.cpp \
    ../Classes/Unit/DecTypeScrollView.cpp \
    ../Classes/Unit/DecorationUtil.cpp \
    ../Classes/Unit/Dialog.cpp \
    ../Classes/Unit/DragNode.cpp \
    ../Classes/Unit/ExpandScrollView.cpp \
    ../Classes/Unit/GuideLayer.cpp \
    ../Classes/Unit/ItemCell.cpp \
    ../Classes/Unit/ItemScrollView.cpp \
    ../Classes/Unit/LockItem.cpp \
    ../Classes/Unit/PictureButton.cpp \
    ../Classes/Unit/RoleModel.cpp \
    ../Classes/Unit/StripScroll.cpp \
    ../Classes/Unit/TipLayer.cpp \
    ../Classes/Unit/TouchLayer.cpp \
    ../Classes/framework/Analytics.cpp \
    ../Classes/framework/AnalyticsJNI.cpp \
    ../Classes/framework/JNIHelper.cpp \
    ../Classes/framework/JavaEntries.cpp \
    ../Classes/framework/JavaObjectBridge.cpp \
    ../Classes/framework/JniLog.cpp \
    ../Classes/framework/KOBFileUtility.cpp \
    ../Classes/framework/KOBInternalLibManager.cpp \
    ../Classes/framework/KOBMoreGameButton.cpp \
    ../Classes/framework/KOBMoreGameManager.cpp \
    ../Classes/framework/MoreGamesJNI.cpp \
    ../Classes/framework/RuntimePermission.cpp \
    ../Classes/framework/RuntimePermissionDelegate.cpp \
    ../Classes/framework/RuntimePermissionJNI.cpp \
    ../Classes/framework/RuntimePermissionManager.cpp \
    ../Classes/framework/SystemFunctionJNI.cpp \
    ../Classes/managers/AudioHelp.cpp \
    ../Classes/managers/ConfigManager.cpp \
    ../Classes/managers/DecorateConfigData.cpp \
    ../Classes/managers/DecorateManager.cpp \
    ../Classes/managers/DecorateTypeConfigData.cpp \
    ../Classes/managers/FoodData.cpp \
    ../Classes/managers/GameDataManager.cpp \
    ../Classes/managers/GameUIEvent.cpp \
    ../Classes/managers/SceneManager.cpp \
    ../Classes/scenes/BakeNormalPizzaScene.cpp \
    ../Classes/scenes/ChoosePackageScene.cpp \
    ../Classes/scenes/ConfirmDialog.cpp \
    ../Classes/scenes/DecorateLogoLayer.cpp \
    ../Classes/scenes/DecorateScene.cpp \
    ../Classes/scenes/ExtensionScene.cpp \
    ../Classes/scenes/GameScenes.cpp \
    ../Classes/scenes/GameUILayoutLayer.cpp \
    ../Classes/scenes/HandOverPicture.cpp \
    ../Classes/scenes/HomeScene.cpp \
    ../Classes/scenes/KeypadDispatchCenter.cpp \
    ../Classes/scenes/KitchenPlacement.cpp \
    ../Classes/scenes/LoadingScene.cpp \
    ../Classes/scenes/MakeGummyPizzaScene.cpp \
    ../Classes/scenes/MakeNormalPizzaCheese.cpp \
    ../Classes/scenes/MakeNormalPizzaHandOver.cpp \
    ../Classes/scenes/MakeNormalPizzaMix.cpp \
    ../Classes/scenes/MakeNormalPizzaRoll.cpp \
    ../Classes/scenes/MakeNormalPizzaSauce.cpp \
    ../Classes/scenes/MakeNormalPizzaScene.cpp \
    ../Classes/scenes/MakeNormalPizzaToppings.cpp \
    ../Classes/scenes/PriceScene.cpp \
    ../Classes/scenes/SceneFiles.cpp \
    ../Classes/scenes/ShareScene.cpp \
    ../Classes/v2.0/Scribble.cpp \
    ../Classes/v2.0/ScribbleNode.cpp \
    ../Classes/v2.0/ScribbleShape.cpp \
    ../Classes/v2.0/ScribbleShapeNode.cpp \
    ../Classes/v2.0/ScribbleUtil.cpp \

# sources: end

LOCAL_C_INCLUDES := $(LOCAL_PATH)/../Classes
LOCAL_CPPFLAGS := -std=c++20 -Wall -Wextra
LOCAL_LDLIBS := -llog -lEGL -lGLESv2
LOCAL_STATIC_LIBRARIES := engine_static

include $(BUILD_SHARED_LIBRARY)

$(call import-module, engine)
