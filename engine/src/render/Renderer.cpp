/*
 * Queues draw work into one of two frames and plays it back with as few GL calls as it can. The
 * add and push methods copy transformed vertices, indices and callbacks into the queue frame and
 * append commands to the innermost open group. render() swaps the frames and walks the groups
 * depth first in globalZ order, gathering draws into staging arrays that flush() uploads and draws
 * in batches. What GL and the programs already hold is remembered so that redundant calls are
 * skipped, which is why that memory is dropped after callbacks that may change GL state.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"

namespace engine {

namespace {
// Process-wide, so that a program's record of the projection it holds is valid across renderers.
std::atomic<std::uint64_t> g_projectionSerial{1};
// Indices are 16 bits wide, so one upload can address vertices 0 to 65535. At four vertices a
// quad, that is 16384 quads in one command.
constexpr std::size_t kMaxVerticesPerUpload = 65536;
constexpr std::size_t kMaxQuadsPerCommand = kMaxVerticesPerUpload / 4;

// The matrix is column-major with its translation in m[12] to m[14]. The bottom row is ignored and
// there is no divide by w, so only affine transforms come out right.
inline Vertex transformed(const Vertex& v, const float* m)
{
    Vertex out = v;
    float x = v.position.x, y = v.position.y, z = v.position.z;
    out.position.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    out.position.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    out.position.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    return out;
}

// Long enough for a mat4, the largest type floatCount() knows, so it can reset a uniform of
// whichever handled type.
constexpr float kZeros[16] = {};

// Floats held by a uniform of that type (0: not a float uniform).
int floatCount(GLenum type)
{
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT4: return 16;
    default: return 0;
    }
}
} // namespace

Renderer::Renderer()
{
    invalidateStateCache();
    // A serial of its own keeps a program that last drew for another renderer from seeming to hold
    // this one's projection.
    _projectionSerial = g_projectionSerial++;
}

Renderer::~Renderer()
{
    // Buffer names can be deleted only while a context is current; otherwise they are just
    // dropped.
    if (GLContext::current()) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
        if (_valueBuffer) glDeleteBuffers(1, &_valueBuffer);
    }
}

// Empties the groups but keeps them and their vectors, so later frames reuse the storage.
// Callbacks are set to null to free what they captured. The count goes back to 1 because group 0
// is the root and exists in every frame.
void Renderer::Frame::clear()
{
    for (std::size_t i = 0; i < groupCount; ++i) {
        groups[i].commands.clear();
        groups[i].onBegin = nullptr;
        groups[i].onEnd = nullptr;
        groups[i].offscreen = false;
    }
    groupCount = 1;
    draws.clear();
    customs.clear();
    vertices.clear();
    indices.clear();
    vertexValues.clear();
}

// ---- queueing ----

std::uint32_t Renderer::drawEntryFor(const DrawState& state)
{
    // Returns an index into the queue frame's draws, or UINT32_MAX when no program can be had, in
    // which case callers queue nothing. Only the last entry is tried for reuse: states A, A, B, A
    // give 0, 0, 1, 2. stage() still merges equal entries that end up next to each other.
    GLProgramState* programState = state.programState;
    if (!programState) {
        RefPtr<GLProgramState>& fallback = state.texture ? _defaultTextureState : _defaultColorState;
        if (!fallback)
            fallback = GLProgramState::getOrCreateWithGLProgramName(state.texture ? GLProgram::TEXTURE_COLOR : GLProgram::COLOR);
        programState = fallback.get();
    }
    if (!programState) return UINT32_MAX;
    GLProgram* program = state.program ? state.program : programState->getGLProgram();
    if (!program) return UINT32_MAX;
    Frame& frame = queueFrame();
    // Blocks are compared by pointer, not by content, so two draws can share an entry only if
    // snapshot() returned the same block for both.
    std::shared_ptr<const UniformBlock> uniforms = programState->snapshot();
    if (!frame.draws.empty()) {
        const DrawEntry& last = frame.draws.back();
        if (last.texture.get() == state.texture && last.program.get() == program && last.uniforms == uniforms &&
            last.blend == state.blend)
            return static_cast<std::uint32_t>(frame.draws.size() - 1);
    }
    frame.draws.push_back(DrawEntry{state.texture, program, std::move(uniforms), state.blend});
    return static_cast<std::uint32_t>(frame.draws.size() - 1);
}

void Renderer::appendCommand(const Command& command)
{
    Frame& frame = queueFrame();
    // The top of the stack is the innermost open group. popGroup() never removes the last element,
    // so there is one to append to.
    frame.groups[_groupStack.back()].commands.push_back(command);
}

void Renderer::addQuads(float globalZ, const DrawState& state, const Quad* quads, std::size_t count, const Mat4& transform,
                        const Vec2* quadValues)
{
    if (!quads || count == 0) return;
    std::uint32_t draw = drawEntryFor(state);
    if (draw == UINT32_MAX) return;
    Frame& frame = queueFrame();
    bool identity = transform.isIdentity();
    // Splits long runs so that each command fits one upload: 20000 quads become commands of 16384
    // and 3616 quads, with 65536 and 14464 vertices.
    for (std::size_t first = 0; first < count; first += kMaxQuadsPerCommand) {
        std::size_t n = std::min(count - first, kMaxQuadsPerCommand);
        // The start offsets are the array sizes before this chunk is appended, so the command must
        // be built before the inserts below.
        Command command{Command::Kind::Draw, globalZ, draw, static_cast<std::uint32_t>(frame.vertices.size()),
                        static_cast<std::uint32_t>(n * 4), static_cast<std::uint32_t>(frame.indices.size()),
                        static_cast<std::uint32_t>(n * 6)};
        // Repeats each quad's value for its four corners, so the values run parallel to the
        // command's vertices. They have a start offset of their own because commands without
        // values add nothing to this array.
        if (quadValues) {
            command.valueStart = static_cast<std::uint32_t>(frame.vertexValues.size());
            for (std::size_t q = first; q < first + n; ++q) frame.vertexValues.insert(frame.vertexValues.end(), 4, quadValues[q]);
        }
        // Reads the quads as one flat run of vertices. This needs Quad to be exactly four Vertex
        // members without padding, tl first.
        const Vertex* corners = &quads[first].tl;
        if (identity) {
            frame.vertices.insert(frame.vertices.end(), corners, corners + n * 4);
        } else {
            for (std::size_t i = 0; i < n * 4; ++i) frame.vertices.push_back(transformed(corners[i], transform.m));
        }
        for (std::size_t q = 0; q < n; ++q) {
            // Indices count from the command's own first vertex; stage() shifts them later. The
            // last quad of a full command has base 65532 and reaches 65535, which still fits. Quad
            // 1 gives 4, 5, 6 and 6, 5, 7, two triangles sharing the edge 5-6.
            auto base = static_cast<std::uint16_t>(q * 4);
            const std::uint16_t quadIndices[6] = {base, std::uint16_t(base + 1), std::uint16_t(base + 2),
                                                  std::uint16_t(base + 2), std::uint16_t(base + 1), std::uint16_t(base + 3)};
            frame.indices.insert(frame.indices.end(), quadIndices, quadIndices + 6);
        }
        appendCommand(command);
    }
}

// Queues a whole mesh as one command, since arbitrary triangles are not split as quads are. On
// false nothing was queued; the checks come before the frame is touched.
bool Renderer::addTriangles(float globalZ, const DrawState& state, const Vertex* vertices, std::size_t vertexCount,
                            const std::uint16_t* indices, std::size_t indexCount, const Mat4& transform)
{
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return false;
    if (vertexCount > kMaxVerticesPerUpload) {
        logLevel(LogLevel::Error, "Renderer: %zu vertices in one command (at most %zu)", vertexCount, kMaxVerticesPerUpload);
        return false;
    }
    // stage() adds an offset to these indices, so one past the end would pick up a vertex of
    // another command in the same upload.
    if (std::any_of(indices, indices + indexCount, [&](std::uint16_t i) { return i >= vertexCount; })) {
        logLevel(LogLevel::Error, "Renderer: triangle index outside the %zu vertices given", vertexCount);
        return false;
    }
    std::uint32_t draw = drawEntryFor(state);
    if (draw == UINT32_MAX) return false;
    Frame& frame = queueFrame();
    Command command{Command::Kind::Draw, globalZ, draw, static_cast<std::uint32_t>(frame.vertices.size()),
                    static_cast<std::uint32_t>(vertexCount), static_cast<std::uint32_t>(frame.indices.size()),
                    static_cast<std::uint32_t>(indexCount)};
    if (transform.isIdentity()) {
        frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    } else {
        for (std::size_t i = 0; i < vertexCount; ++i) frame.vertices.push_back(transformed(vertices[i], transform.m));
    }
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    appendCommand(command);
    return true;
}

void Renderer::addCustom(float globalZ, std::function<void()> callback)
{
    // An empty std::function would throw when executeGroup() calls it, so it is not queued.
    if (!callback) return;
    Frame& frame = queueFrame();
    frame.customs.push_back(std::move(callback));
    appendCommand(Command{Command::Kind::Custom, globalZ, static_cast<std::uint32_t>(frame.customs.size() - 1), 0, 0, 0, 0});
}

void Renderer::pushGroup(float globalZ, std::function<void()> onBegin, std::function<void()> onEnd, bool offscreen)
{
    Frame& frame = queueFrame();
    auto id = static_cast<std::uint32_t>(frame.groupCount++);
    // Group slots outlive the frame that made them, and a new one is added only when all are
    // taken. clear() left the reused ones empty.
    if (frame.groups.size() < frame.groupCount) frame.groups.emplace_back();
    Group& group = frame.groups[id];
    group.onBegin = std::move(onBegin);
    group.onEnd = std::move(onEnd);
    group.offscreen = offscreen;
    // Must come before the push below: the command belongs to the parent's list. In the other
    // order the group would contain itself and executeGroup() would recurse without end.
    appendCommand(Command{Command::Kind::Group, globalZ, id, 0, 0, 0, 0});
    _groupStack.push_back(id);
}

void Renderer::popGroup()
{
    // The bottom entry is the root group, which has to stay for appendCommand().
    if (_groupStack.size() <= 1) {
        logLevel(LogLevel::Warning, "Renderer: popGroup without a matching pushGroup");
        return;
    }
    _groupStack.pop_back();
}

// Counts the Group commands themselves along with their contents. During render() this is already
// the other frame, so it tells what was queued for the next one.
std::size_t Renderer::getQueuedCommandCount() const
{
    const Frame& frame = _frames[_queueFrame];
    std::size_t count = 0;
    for (std::size_t i = 0; i < frame.groupCount; ++i) count += frame.groups[i].commands.size();
    return count;
}

// ---- executing ----

void Renderer::setProjection(const Mat4& projection) { _projection = projection; }

// A new serial makes programs take the new matrix at their next draw. Nothing is flushed here, so
// draws already staged would use the new projection too; executeGroup() flushes before it runs
// callbacks, which keeps earlier draws apart.
void Renderer::pushProjection(const Mat4& projection)
{
    _projectionStack.push_back(projection);
    _projectionSerial = g_projectionSerial++;
}

void Renderer::popProjection()
{
    if (_projectionStack.size() <= 1) {
        logLevel(LogLevel::Warning, "Renderer: popProjection without a matching pushProjection");
        return;
    }
    _projectionStack.pop_back();
    // Popping takes a fresh serial as well, since programs used meanwhile hold the popped matrix.
    _projectionSerial = g_projectionSerial++;
}

void Renderer::render()
{
    if (_rendering) {
        logLevel(LogLevel::Warning, "Renderer: render() called while rendering; ignored");
        return;
    }
    // Group ids index the frame they were pushed in. Left on the stack, they would point at wrong
    // or absent groups of the other frame once the frames are swapped.
    if (_groupStack.size() > 1) {
        logLevel(LogLevel::Warning, "Renderer: %zu groups still open at render(); closed", _groupStack.size() - 1);
        _groupStack.assign(1, 0);
    }
    Frame& frame = _frames[_queueFrame];
    // Commands queued while this frame executes go to the other one.
    _queueFrame ^= 1;
    // Without a context nothing is executed, but the frame is still cleared below, so the queue
    // does not pile up.
    if (GLContext::shared()) {
        _rendering = true;
        invalidateStateCache();
        // Starts from the projection set last and drops pushes left unpopped by an earlier render.
        // setProjection() called by a callback therefore takes effect at the next render().
        _projectionStack.assign(1, _projection);
        _projectionSerial = g_projectionSerial++;
        _clip.reset();
        // Order comes from sorting by globalZ alone, so depth testing is off, as are culling,
        // scissor and stencil tests that other code may have left on.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        executeGroup(frame, 0, _screenDrawEnabled);
        // Draws after the root's last callback or group are still only staged. This must happen
        // before frame.clear(), because batches refer to the frame's draw entries.
        flush(frame);
        _rendering = false;
    }
    frame.clear();
}

void Renderer::executeGroup(Frame& frame, std::size_t groupIndex, bool draw)
{
    std::vector<Command>& commands = frame.groups[groupIndex].commands;
    auto byZ = [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; };
    // The sort is stable so that equal globalZ keeps queue order: z values 0, 2, 1, 0 run as the
    // first 0, the second 0, 1, 2. A group is sorted within its own list and moves as one item in
    // its parent's.
    if (!std::is_sorted(commands.begin(), commands.end(), byZ)) std::stable_sort(commands.begin(), commands.end(), byZ);
    for (const Command& command : commands) {
        switch (command.kind) {
        case Command::Kind::Draw:
            if (draw) stage(frame, command);
            break;
        case Command::Kind::Custom:
            if (!draw) break;
            // Draws queued earlier must reach GL before the callback does its own drawing, or they
            // would land on top of it.
            flush(frame);
            frame.customs[command.index]();
            ++_stats.customCommands;
            invalidateStateCache();
            break;
        case Command::Kind::Group: {
            // The staged draws belong to the state before onBegin, which may change projection or
            // target.
            flush(frame);
            const Group& child = frame.groups[command.index];
            // An offscreen group draws even inside a parent that does not; other groups inherit
            // the parent's setting. Groups that do not draw are still walked, since an offscreen
            // one may be nested in them.
            bool childDraw = draw || child.offscreen;
            if (childDraw && child.onBegin) {
                child.onBegin();
                invalidateStateCache();
            }
            executeGroup(frame, command.index, childDraw);
            // The group's own draws have to go out before onEnd can undo the state they rely on.
            flush(frame);
            if (childDraw && child.onEnd) {
                child.onEnd();
                invalidateStateCache();
            }
            break;
        }
        }
    }
}

void Renderer::stage(const Frame& frame, const Command& command)
{
    // With 65000 vertices staged, a command of 1000 would make 66000, so the staged ones are drawn
    // first and this command starts at base 0. The base must be read after this, as flush()
    // empties the arrays.
    if (_stagedVertices.size() + command.vertexCount > kMaxVerticesPerUpload) flush(frame);
    auto base = static_cast<std::uint16_t>(_stagedVertices.size());
    auto indexOffset = static_cast<std::uint32_t>(_stagedIndices.size());
    _stagedVertices.insert(_stagedVertices.end(), frame.vertices.begin() + command.vertexStart,
                           frame.vertices.begin() + command.vertexStart + command.vertexCount);
    // _stagedValues is either empty or as long as _stagedVertices. If 8 vertices are staged
    // without values and 4 come with them, it is first filled up to 8 and then grows to 12; later
    // commands without values are padded likewise. If no command has values, it stays empty and
    // the attribute is switched off.
    if (command.valueStart != kNoValues || !_stagedValues.empty()) {
        // Vertices staged before the first command with values read (0, 0).
        _stagedValues.resize(base);
        if (command.valueStart == kNoValues)
            _stagedValues.resize(base + command.vertexCount);
        else
            _stagedValues.insert(_stagedValues.end(), frame.vertexValues.begin() + command.valueStart,
                                 frame.vertexValues.begin() + command.valueStart + command.vertexCount);
    }
    const std::uint16_t* indices = frame.indices.data() + command.indexStart;
    // Rebases the command's indices to the upload: with 8 vertices already staged, index 2 becomes
    // 10. The size check above keeps the sum within 16 bits.
    for (std::uint32_t i = 0; i < command.indexCount; ++i)
        _stagedIndices.push_back(static_cast<std::uint16_t>(indices[i] + base));
    ++_stats.drawCommands;

    if (!_batches.empty()) {
        Batch& last = _batches.back();
        const DrawEntry& a = frame.draws[last.draw];
        const DrawEntry& b = frame.draws[command.index];
        // Equal state can sit under different indices, because drawEntryFor() looks back only one
        // entry and sorting brings commands together. Extending the batch works because its
        // indices are the newest in _stagedIndices, so the new ones follow on directly.
        if (last.draw == command.index || (a.texture.get() == b.texture.get() && a.program.get() == b.program.get() &&
                                           a.uniforms == b.uniforms && a.blend == b.blend)) {
            last.indexCount += command.indexCount;
            return;
        }
    }
    _batches.push_back(Batch{command.index, indexOffset, command.indexCount});
}

// The caller must have bound the buffer that capacity belongs to. With a capacity of 1000 bytes, a
// request for 1200 allocates 2000 and one for 5000 allocates 5000, so slowly growing frames do not
// reallocate each time.
void Renderer::upload(GLenum target, const void* data, std::size_t bytes, std::size_t& capacity)
{
    // The buffer keeps its storage; only what this flush draws is written (storage grows when it must).
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Buffers are made on first use, so a renderer can be constructed before there is a context.
bool Renderer::ensureBuffers()
{
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
    return _vertexBuffer && _indexBuffer;
}

// Draws the staged batches in order and empties the staging arrays, even when the buffers could
// not be made, so that the next stage() starts afresh.
void Renderer::flush(const Frame& frame)
{
    if (_batches.empty()) return;
    if (ensureBuffers()) {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        upload(GL_ARRAY_BUFFER, _stagedVertices.data(), _stagedVertices.size() * sizeof(Vertex), _vertexCapacity);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        upload(GL_ELEMENT_ARRAY_BUFFER, _stagedIndices.data(), _stagedIndices.size() * sizeof(std::uint16_t), _indexCapacity);

        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        // Each of these calls records the buffer bound to GL_ARRAY_BUFFER at that moment. They
        // must precede applyQuadValues(), which may bind the value buffer there.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        // Normalized, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
        applyQuadValues();

        for (const Batch& batch : _batches) {
            const DrawEntry& entry = frame.draws[batch.draw];
            if (!entry.program->getProgram()) continue;
            applyDrawEntry(entry);
            // With an element buffer bound, the pointer argument is a byte offset: index offset 6
            // becomes 12.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(std::uintptr_t(batch.indexOffset) * sizeof(std::uint16_t)));
            ++_stats.drawCalls;
        }
        ++_stats.uploads;
        _stats.vertices += _stagedVertices.size();
    }
    _stagedVertices.clear();
    _stagedIndices.clear();
    _stagedValues.clear();
    _batches.clear();
}

void Renderer::applyQuadValues()
{
    // With the array off, the shader reads one constant value for all vertices. The flag is -1
    // when unknown, which makes either branch issue its GL call.
    if (_stagedValues.empty()) {
        if (_quadValueArrayEnabled != 0) glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_QUAD_VALUE);
        _quadValueArrayEnabled = 0;
        return;
    }
    if (!_valueBuffer) glGenBuffers(1, &_valueBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _valueBuffer);
    upload(GL_ARRAY_BUFFER, _stagedValues.data(), _stagedValues.size() * sizeof(Vec2), _valueCapacity);
    if (_quadValueArrayEnabled != 1) glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_QUAD_VALUE);
    _quadValueArrayEnabled = 1;
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_QUAD_VALUE, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
}

void Renderer::applyDrawEntry(const DrawEntry& entry)
{
    GLProgram* program = entry.program.get();
    // glUniform calls act on the program in use, so this has to come before the projection and
    // uniform writes below.
    if (_currentProgram != program->_program) {
        glUseProgram(program->_program);
        _currentProgram = program->_program;
    }
    // The serial is stored with the program, which keeps its uniforms while others are in use.
    // Switching back and forth under one projection does not send the matrix again.
    if (program->_mvpSlot && program->_appliedProjectionSerial != _projectionSerial) {
        writeUniform(*program->_mvpSlot, 0, _projectionStack.back().m);
        program->_appliedProjectionSerial = _projectionSerial;
    }
    if (program->_appliedUniforms != entry.uniforms) applyUniforms(program, entry.uniforms);
    // Texture units are shared by all programs, so the bindings are checked for every entry, even
    // when the program already holds this uniform block. intValue is the unit the sampler reads.
    for (const UniformValue& value : entry.uniforms->values)
        if (value.kind == UniformValue::Kind::Texture)
            bindTexture(static_cast<GLuint>(value.intValue), value.texture ? value.texture->getName() : 0);
    // Bound last, so unit 0 ends up with the entry's own texture, or none, even if a uniform value
    // named that unit.
    bindTexture(0, entry.texture ? entry.texture->getName() : 0);

    if (entry.blend.isDisabled()) {
        if (_blendEnabled != 0) glDisable(GL_BLEND);
        _blendEnabled = 0;
    } else {
        if (_blendEnabled != 1) glEnable(GL_BLEND);
        _blendEnabled = 1;
        // The blend function survives disabling GL_BLEND, so _blend stays valid across entries
        // that do not blend.
        if (!_blendFuncKnown || _blend != entry.blend) glBlendFunc(entry.blend.src, entry.blend.dst);
        _blend = entry.blend;
        _blendFuncKnown = true;
    }
}

// Brings the program in use to the state described by block: by difference if the last block had
// the same names in the same order, otherwise by writing all its values and zeroing the rest.
void Renderer::applyUniforms(GLProgram* program, const std::shared_ptr<const UniformBlock>& block)
{
    // A later version of the block the program took last (the usual case: a state changed a value): only
    // what changed can differ from what the program holds, and the uniforms neither sets are 0 already.
    const UniformBlock* previous = program->_appliedUniforms.get();
    const std::vector<UniformValue>& values = block->values;
    if (previous && previous->values.size() == values.size() &&
        std::equal(values.begin(), values.end(), previous->values.begin(),
                   [](const UniformValue& a, const UniformValue& b) { return a.name == b.name; })) {
        // The projection may have been written over a value a state gave the matrix uniform.
        static const UniformName projection = internUniformName(GLProgram::UNIFORM_NAME_MVP_MATRIX);
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i].name != projection && values[i].sameAs(previous->values[i])) continue;
            if (GLProgram::Slot* slot = program->slot(values[i].name))
                writeUniform(*slot, values[i].intValue, values[i].floats);
        }
        program->_appliedUniforms = block;
        return;
    }
    // A new number per call tells the slots touched now from those touched earlier, without having
    // to reset marks.
    const std::uint64_t mark = ++program->_applyMark;
    // The matrix slot counts as covered from the start because applyDrawEntry() looks after it.
    // With a matrix and three other uniforms, a block that sets two gives 3 of 4, so the loop
    // below runs and zeroes the remaining one.
    std::size_t covered = program->_mvpSlot ? 1 : 0;
    for (const UniformValue& value : block->values) {
        GLProgram::Slot* slot = program->slot(value.name);
        if (!slot) continue;
        if (slot != program->_mvpSlot) ++covered;
        slot->mark = mark;
        writeUniform(*slot, value.intValue, value.floats);
    }
    // Uniforms these values leave alone read 0, whatever another state of the program set before.
    if (covered < program->_slots.size())
        for (auto& [name, slot] : program->_slots)
            if (slot.mark != mark && &slot != program->_mvpSlot) writeUniform(slot, 0, kZeros);
    program->_appliedUniforms = block;
}

// Each slot mirrors what the program holds, and GL is called only on a difference. The uniform's
// type decides which argument counts: ints, bools and samplers take intValue, the float types take
// floats.
void Renderer::writeUniform(GLProgram::Slot& slot, int intValue, const float* floats)
{
    const GLint location = slot.uniform.location;
    const GLenum type = slot.uniform.type;
    if (type == GL_INT || type == GL_BOOL || type == GL_SAMPLER_2D) {
        if (slot.intValue == intValue) return;
        slot.intValue = intValue;
        glUniform1i(location, intValue);
    } else {
        const int count = floatCount(type);
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(float);
        // The comparison is by bytes, so 0.0 and -0.0 count as different and are written. Types
        // floatCount() does not know are ignored.
        if (count == 0 || std::memcmp(slot.floats, floats, bytes) == 0) return;
        std::memcpy(slot.floats, floats, bytes);
        switch (type) {
        case GL_FLOAT: glUniform1f(location, floats[0]); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, 1, floats); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, 1, floats); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, 1, floats); break;
        default: glUniformMatrix4fv(location, 1, GL_FALSE, floats); break;
        }
    }
    ++_stats.uniformWrites;
}

// Unit 0 is the active unit between calls, so binding to it needs no glActiveTexture; other units
// are selected and then left again. Units beyond the table are ignored.
void Renderer::bindTexture(GLuint unit, GLuint name)
{
    if (unit >= std::size(_boundTextures) || _boundTextures[unit] == name) return;
    if (unit != 0) glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name);
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
    _boundTextures[unit] = name;
}

// Puts the cached state to values that match no real one, so the next use of each issues its GL
// call. Uniform values recorded in the programs are not forgotten, so a callback that writes
// uniforms must not bypass those records. Selecting unit 0 restores what bindTexture() relies on.
void Renderer::invalidateStateCache()
{
    _currentProgram = kUnknown;
    std::fill(std::begin(_boundTextures), std::end(_boundTextures), kUnknown);
    _blendEnabled = -1;
    _blendFuncKnown = false;
    _quadValueArrayEnabled = -1;
    if (GLContext::current()) glActiveTexture(GL_TEXTURE0);
}

} // namespace engine
