# The device build of the game's native library (ndk-build): the game, the engine layer and the platform pieces a
# device has (the Android log, the JNI helpers). The desktop build does not use it.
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
    ../Classes/Depends/Extension/OffscreenDraw.cpp \
    ../Classes/Depends/Extension/PKVisibleRect.cpp \
    ../Classes/Depends/Extension/StringHelp.cpp \
    ../Classes/Depends/Utils/PolygonHelp.cpp \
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
    ../Classes/framework/AnalyticsEventManager.cpp \
    ../Classes/framework/AnalyticsJNI.cpp \
    ../Classes/framework/AnalyticsKit.cpp \
    ../Classes/framework/BulletinJNI.cpp \
    ../Classes/framework/CSVParse.cpp \
    ../Classes/framework/FileUtility.cpp \
    ../Classes/framework/FrameWorkHelper.cpp \
    ../Classes/framework/JNIHelper.cpp \
    ../Classes/framework/JavaEntries.cpp \
    ../Classes/framework/JavaObjectBridge.cpp \
    ../Classes/framework/JniLog.cpp \
    ../Classes/framework/KOBFileUtility.cpp \
    ../Classes/framework/KOBInternalLibManager.cpp \
    ../Classes/framework/KOBMoreGameButton.cpp \
    ../Classes/framework/KOBMoreGameManager.cpp \
    ../Classes/framework/MoreGamesJNI.cpp \
    ../Classes/framework/PKAudioUtil.cpp \
    ../Classes/framework/RuntimePermission.cpp \
    ../Classes/framework/RuntimePermissionDelegate.cpp \
    ../Classes/framework/RuntimePermissionJNI.cpp \
    ../Classes/framework/RuntimePermissionManager.cpp \
    ../Classes/framework/SystemFunctionJNI.cpp \
    ../Classes/framework/SystemFunctionManager.cpp \
    ../Classes/framework/VYSystemFunction.cpp \
    ../Classes/framework/VY_JNI_Helper.cpp \
    ../Classes/managers/AudioHelp.cpp \
    ../Classes/managers/ConfigManager.cpp \
    ../Classes/managers/DecorateConfigData.cpp \
    ../Classes/managers/DecorateManager.cpp \
    ../Classes/managers/DecorateTypeConfigData.cpp \
    ../Classes/managers/FoodData.cpp \
    ../Classes/managers/GameDataManager.cpp \
    ../Classes/managers/GameUIEvent.cpp \
    ../Classes/managers/LocalizationHelp.cpp \
    ../Classes/managers/MemoryManager.cpp \
    ../Classes/managers/SaleManager.cpp \
    ../Classes/managers/SceneManager.cpp \
    ../Classes/scenes/BakeNormalPizzaScene.cpp \
    ../Classes/scenes/ChoosePackageScene.cpp \
    ../Classes/scenes/ConfirmDialog.cpp \
    ../Classes/scenes/DecorateLogoLayer.cpp \
    ../Classes/scenes/DecorateScene.cpp \
    ../Classes/scenes/DecorateSceneBox.cpp \
    ../Classes/scenes/DecorateSceneDecorating.cpp \
    ../Classes/scenes/DecorateSceneSaving.cpp \
    ../Classes/scenes/EatLayer.cpp \
    ../Classes/scenes/ExtensionScene.cpp \
    ../Classes/scenes/GameScenes.cpp \
    ../Classes/scenes/GameUILayoutLayer.cpp \
    ../Classes/scenes/HandOverPicture.cpp \
    ../Classes/scenes/HomeScene.cpp \
    ../Classes/scenes/KeypadDispatchCenter.cpp \
    ../Classes/scenes/KitchenPlacement.cpp \
    ../Classes/scenes/LoadingScene.cpp \
    ../Classes/scenes/MakeEatLayer.cpp \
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
    ../Classes/scenes/SetPriceLayer.cpp \
    ../Classes/scenes/ShareScene.cpp \
    ../Classes/scenes/ShareSceneButtons.cpp \
    ../Classes/v2.0/Scribble.cpp \
    ../Classes/v2.0/ScribbleNode.cpp \
    ../Classes/v2.0/ScribbleShape.cpp \
    ../Classes/v2.0/ScribbleShapeNode.cpp \
    ../Classes/v2.0/ScribbleUtil.cpp \
    ../engine/src/2d/ClippingNode.cpp \
    ../engine/src/2d/Director.cpp \
    ../engine/src/2d/EmbeddedPicture.cpp \
    ../engine/src/2d/FontAtlas.cpp \
    ../engine/src/2d/FontAtlasCache.cpp \
    ../engine/src/2d/Grid3D.cpp \
    ../engine/src/2d/GridBase.cpp \
    ../engine/src/2d/Label.cpp \
    ../engine/src/2d/Layer.cpp \
    ../engine/src/2d/LayerColor.cpp \
    ../engine/src/2d/Menu.cpp \
    ../engine/src/2d/MenuItem.cpp \
    ../engine/src/2d/Node.cpp \
    ../engine/src/2d/NodeGrid.cpp \
    ../engine/src/2d/ParticleSystem.cpp \
    ../engine/src/2d/ParticleSystemQuad.cpp \
    ../engine/src/2d/RenderTexture.cpp \
    ../engine/src/2d/Scale9Sprite.cpp \
    ../engine/src/2d/Scene.cpp \
    ../engine/src/2d/Scheduler.cpp \
    ../engine/src/2d/Sprite.cpp \
    ../engine/src/2d/SpriteFrame.cpp \
    ../engine/src/2d/SpriteFrameCache.cpp \
    ../engine/src/2d/TiledGrid3D.cpp \
    ../engine/src/2d/TransitionFade.cpp \
    ../engine/src/2d/TransitionMoveIn.cpp \
    ../engine/src/2d/TransitionPageTurn.cpp \
    ../engine/src/2d/TransitionScene.cpp \
    ../engine/src/2d/TransitionSplit.cpp \
    ../engine/src/2d/TransitionTurnOffTiles.cpp \
    ../engine/src/actions/Action.cpp \
    ../engine/src/actions/ActionEase.cpp \
    ../engine/src/actions/ActionInstant.cpp \
    ../engine/src/actions/ActionInterval.cpp \
    ../engine/src/actions/ActionManager.cpp \
    ../engine/src/actions/Animate.cpp \
    ../engine/src/actions/Animation.cpp \
    ../engine/src/actions/Bezier.cpp \
    ../engine/src/actions/Blink.cpp \
    ../engine/src/actions/CallFunc.cpp \
    ../engine/src/actions/DelayTime.cpp \
    ../engine/src/actions/Easing.cpp \
    ../engine/src/actions/Fade.cpp \
    ../engine/src/actions/GridAction.cpp \
    ../engine/src/actions/GridControl.cpp \
    ../engine/src/actions/InstantActions.cpp \
    ../engine/src/actions/Jump.cpp \
    ../engine/src/actions/Move.cpp \
    ../engine/src/actions/Repeat.cpp \
    ../engine/src/actions/Rotate.cpp \
    ../engine/src/actions/Scale.cpp \
    ../engine/src/actions/Sequence.cpp \
    ../engine/src/actions/Skew.cpp \
    ../engine/src/actions/Spawn.cpp \
    ../engine/src/actions/Speed.cpp \
    ../engine/src/actions/TargetedAction.cpp \
    ../engine/src/actions/Tint.cpp \
    ../engine/src/actions/Waves.cpp \
    ../engine/src/armature/AnimationData.cpp \
    ../engine/src/armature/Armature.cpp \
    ../engine/src/armature/ArmatureAnimation.cpp \
    ../engine/src/armature/ArmatureData.cpp \
    ../engine/src/armature/ArmatureDataManager.cpp \
    ../engine/src/armature/ArmatureFileReader.cpp \
    ../engine/src/armature/BaseData.cpp \
    ../engine/src/armature/Bone.cpp \
    ../engine/src/armature/TweenEasing.cpp \
    ../engine/src/audio/AudioEngine.cpp \
    ../engine/src/audio/RecordingAudioBackend.cpp \
    ../engine/src/base/AutoreleasePool.cpp \
    ../engine/src/base/Base64.cpp \
    ../engine/src/base/Log.cpp \
    ../engine/src/base/MainThreadQueue.cpp \
    ../engine/src/base/Random.cpp \
    ../engine/src/base/Ref.cpp \
    ../engine/src/base/Value.cpp \
    ../engine/src/event/EventDispatcher.cpp \
    ../engine/src/event/EventListenerCustom.cpp \
    ../engine/src/event/EventListenerKeyboard.cpp \
    ../engine/src/event/EventListenerTouch.cpp \
    ../engine/src/event/InputQueue.cpp \
    ../engine/src/event/NotificationCenter.cpp \
    ../engine/src/math/AffineTransform.cpp \
    ../engine/src/math/Color.cpp \
    ../engine/src/math/Constants.cpp \
    ../engine/src/math/GeometryText.cpp \
    ../engine/src/math/Mat4.cpp \
    ../engine/src/physics/PhysicsBody.cpp \
    ../engine/src/physics/PhysicsShapePolygon.cpp \
    ../engine/src/platform/Application.cpp \
    ../engine/src/platform/FilePath.cpp \
    ../engine/src/platform/FileUtils.cpp \
    ../engine/src/platform/GLView.cpp \
    ../engine/src/platform/LanguageType.cpp \
    ../engine/src/platform/Plist.cpp \
    ../engine/src/platform/UserDefault.cpp \
    ../engine/src/platform/WriterTemporaries.cpp \
    ../engine/src/render/Clipping.cpp \
    ../engine/src/render/GLContext.cpp \
    ../engine/src/render/GLProgram.cpp \
    ../engine/src/render/GLProgramCache.cpp \
    ../engine/src/render/GLProgramState.cpp \
    ../engine/src/render/Image.cpp \
    ../engine/src/render/JpegCodec.cpp \
    ../engine/src/render/PixelFormat.cpp \
    ../engine/src/render/PixelReadback.cpp \
    ../engine/src/render/PngCodec.cpp \
    ../engine/src/render/Projection.cpp \
    ../engine/src/render/RenderTarget.cpp \
    ../engine/src/render/Renderer.cpp \
    ../engine/src/render/Texture2D.cpp \
    ../engine/src/render/TextureCache.cpp \
    ../engine/src/ui/ActionTimeline.cpp \
    ../engine/src/ui/Button.cpp \
    ../engine/src/ui/Control.cpp \
    ../engine/src/ui/ControlButton.cpp \
    ../engine/src/ui/EditBox.cpp \
    ../engine/src/ui/FollowedTouch.cpp \
    ../engine/src/ui/ImageView.cpp \
    ../engine/src/ui/JsonFields.cpp \
    ../engine/src/ui/Layout.cpp \
    ../engine/src/ui/LayoutFileReader.cpp \
    ../engine/src/ui/LayoutReader.cpp \
    ../engine/src/ui/ListView.cpp \
    ../engine/src/ui/PageView.cpp \
    ../engine/src/ui/Picture.cpp \
    ../engine/src/ui/ScrollView.cpp \
    ../engine/src/ui/TableView.cpp \
    ../engine/src/ui/TableViewCell.cpp \
    ../engine/src/ui/Text.cpp \
    ../engine/src/ui/Timeline.cpp \
    ../engine/src/ui/TouchFollowingLayout.cpp \
    ../engine/src/ui/Widget.cpp \
    ../platform/src/AndroidLog.cpp \
    ../platform/src/JniUtil.cpp \

# sources: end

LOCAL_C_INCLUDES := $(LOCAL_PATH)/../Classes $(LOCAL_PATH)/../engine/include $(LOCAL_PATH)/../engine/src \
    $(LOCAL_PATH)/../platform/include
LOCAL_CPPFLAGS := -std=c++20 -Wall -Wextra
LOCAL_LDLIBS := -llog -lEGL -lGLESv2 -lz
# The libraries the engine layer reads its files with, as prebuilt modules of the device tree.
LOCAL_STATIC_LIBRARIES := tinyxml2_static png_static jpeg_static freetype_static
LOCAL_HEADER_LIBRARIES := nlohmann_json_headers

include $(BUILD_SHARED_LIBRARY)

$(call import-module, tinyxml2)
$(call import-module, png)
$(call import-module, jpeg)
$(call import-module, freetype)
$(call import-module, nlohmann_json)
