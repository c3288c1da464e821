#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Clipping.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace engine {

// How a draw command is drawn.
struct DrawState {
    Texture2D* texture = nullptr;             // bound to unit 0 (u_texture); null draws with no texture
    GLProgramState* programState = nullptr;   // null: the shared TEXTURE_COLOR state (COLOR without texture)
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // Drawn with this program in place of the state's own (null: the state's); the state's values go to the
    // uniforms of the same names, and names the program lacks are skipped.
    GLProgram* program = nullptr;
};

struct RenderStats {
    std::size_t drawCalls = 0;       // glDrawElements calls (one per batch)
    std::size_t uploads = 0;         // vertex and index uploads (one per flush that draws)
    std::size_t drawCommands = 0;    // quad/triangle commands executed
    std::size_t customCommands = 0;  // custom callbacks run
    std::size_t vertices = 0;
    std::size_t uniformWrites = 0;  // glUniform calls for program-state values and the projection
};

// The command queue. Nodes queue draws while they are visited; render() sorts each group's commands by
// global z (stable, so queue order breaks ties), batches consecutive draws that share texture, program,
// uniform values and blend pair into one draw call, runs custom callbacks at their place, and empties the
// queue. Commands keep the state they had when queued (vertices are transformed to world space then,
// textures and uniform values are held).
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- queueing ----
    // Queues quads given in node space; `transform` takes them to world space. `quadValues` (null: none) holds
    // one value per quad for the attribute a_quadValue, given to all four of its corners; a flush without
    // such values leaves that attribute's array off.
    void addQuads(float globalZ, const DrawState& state, const Quad* quads, std::size_t count,
                  const Mat4& transform = Mat4::IDENTITY, const Vec2* quadValues = nullptr);
    // Queues indexed triangles (indices into `vertices`). More than 65536 vertices, or an index outside
    // `vertices`, logs and queues nothing (false).
    bool addTriangles(float globalZ, const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                      const std::uint16_t* indices, std::size_t indexCount, const Mat4& transform = Mat4::IDENTITY);
    // Queues a callback (GL work of its own: scissor, stencil, framebuffers, read-back) at this point.
    void addCustom(float globalZ, std::function<void()> callback);
    // Starts a group at this point of the current group: what is queued until popGroup is sorted and run as
    // one unit, between onBegin and onEnd. An offscreen group (a render target) always runs, also when
    // screen drawing is off.
    void pushGroup(float globalZ, std::function<void()> onBegin = {}, std::function<void()> onEnd = {},
                   bool offscreen = false);
    void popGroup();
    std::size_t getOpenGroupCount() const { return _groupStack.size() - 1; }
    std::size_t getQueuedCommandCount() const;

    // ---- executing ----
    // Executes and empties the queue. Without a GL context it only empties it. Callable at the end of a
    // frame or whenever pixels are needed; commands queued by callbacks while it runs wait for the next call.
    void render();
    // When off, draws and callbacks that target the screen are skipped (their queue is still emptied);
    // render-target groups still run.
    void setScreenDrawEnabled(bool enabled) { _screenDrawEnabled = enabled; }
    bool isScreenDrawEnabled() const { return _screenDrawEnabled; }

    // The frame's projection (the screen's; the director sets it from the design size).
    void setProjection(const Mat4& projection);
    const Mat4& getProjection() const { return _projection; }

    // ---- while executing (for callbacks and render targets) ----
    const Mat4& getCurrentProjection() const { return _projectionStack.back(); }
    void pushProjection(const Mat4& projection);
    void popProjection();
    ClipStack& getClipStack() { return _clip; }

    const RenderStats& getStats() const { return _stats; }
    void resetStats() { _stats = RenderStats(); }

private:
    struct Command {
        enum class Kind : std::uint8_t { Draw, Custom, Group };
        Kind kind;
        float globalZ;
        std::uint32_t index;  // into draws, customs or groups
        std::uint32_t vertexStart, vertexCount, indexStart, indexCount;
        std::uint32_t valueStart = kNoValues;  // into the frame's vertexValues
    };
    static constexpr std::uint32_t kNoValues = UINT32_MAX;
    struct DrawEntry {
        RefPtr<Texture2D> texture;
        RefPtr<GLProgram> program;
        std::shared_ptr<const UniformBlock> uniforms;
        BlendFunc blend;
    };
    struct Group {
        std::vector<Command> commands;
        std::function<void()> onBegin, onEnd;
        bool offscreen = false;
    };
    struct Frame {
        std::vector<Group> groups;  // group 0 is the screen
        std::size_t groupCount = 1;
        std::vector<DrawEntry> draws;
        std::vector<std::function<void()>> customs;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
        std::vector<Vec2> vertexValues;  // a_quadValue of the commands that have it, per vertex
        Frame() : groups(1) {}
        void clear();
    };
    struct Batch {
        std::uint32_t draw;
        std::uint32_t indexOffset;
        std::uint32_t indexCount;
    };

    Frame& queueFrame() { return _frames[_queueFrame]; }
    std::uint32_t drawEntryFor(const DrawState& state);
    void appendCommand(const Command& command);
    void executeGroup(Frame& frame, std::size_t groupIndex, bool draw);
    void stage(const Frame& frame, const Command& command);
    void flush(const Frame& frame);
    // Uploads the staged quad values and points a_quadValue at them, or turns its array off.
    void applyQuadValues();
    void applyDrawEntry(const DrawEntry& entry);
    void applyUniforms(GLProgram* program, const std::shared_ptr<const UniformBlock>& block);
    // Writes the value into the uniform unless the program holds it already.
    void writeUniform(GLProgram::Slot& slot, int intValue, const float* floats);
    void bindTexture(GLuint unit, GLuint name);
    void invalidateStateCache();
    bool ensureBuffers();
    // Writes `bytes` of `data` at the start of the buffer bound to `target`.
    void upload(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity);

    Frame _frames[2];
    int _queueFrame = 0;
    std::vector<std::uint32_t> _groupStack{0};
    bool _rendering = false;
    bool _screenDrawEnabled = true;

    Mat4 _projection;
    std::vector<Mat4> _projectionStack{Mat4()};
    std::uint64_t _projectionSerial = 0;
    ClipStack _clip;

    // Staging of one upload: consecutive draws between callbacks.
    std::vector<Vertex> _stagedVertices;
    std::vector<std::uint16_t> _stagedIndices;
    std::vector<Vec2> _stagedValues;  // empty, or one per staged vertex once a command with values is staged
    std::vector<Batch> _batches;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _valueBuffer = 0;
    std::size_t _vertexCapacity = 0;  // bytes of buffer storage
    std::size_t _indexCapacity = 0;
    std::size_t _valueCapacity = 0;

    // GL state as last set by the renderer (dropped whenever other code may have changed it).
    static constexpr GLuint kUnknown = ~GLuint(0);
    GLuint _currentProgram = kUnknown;
    GLuint _boundTextures[8] = {};
    int _blendEnabled = -1;  // -1 unknown
    int _quadValueArrayEnabled = -1;
    bool _blendFuncKnown = false;
    BlendFunc _blend;

    RefPtr<GLProgramState> _defaultTextureState;
    RefPtr<GLProgramState> _defaultColorState;
    RenderStats _stats;
};

} // namespace engine
