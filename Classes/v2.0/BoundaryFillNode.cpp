/*
 * Flood-fills areas of a picture in memory and uploads the result on request. init keeps the
 * pixels in m_Pixels with straight, not premultiplied, colour; fill turns a world point into a
 * pixel and starts the scan-line flood, which paints whole horizontal spans and looks for more
 * work in the rows above and below. Filling and uploading are separate, so several fills can share
 * one updateImage, and nothing shows until it is called.
 */
#include "v2.0/BoundaryFillNode.h"

#include <cstdlib>
#include <cstring>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "v2.0/PictureFile.h"

namespace {
// Exact in all four channels; the floods use it to recognise pixels they have already painted.
bool sameColour(const std::uint8_t* p, const engine::Color4B& c)
{
    return p[0] == c.r && p[1] == c.g && p[2] == c.b && p[3] == c.a;
}

bool isBoundary(const std::uint8_t* p, const engine::Color4B& boundary, int tolerance)
{
    // Only alpha has leeway. With opaque black and a tolerance of 55, (0, 0, 0, 200) is boundary,
    // while (1, 0, 0, 255) is not.
    return p[0] == boundary.r && p[1] == boundary.g && p[2] == boundary.b && std::abs(int(p[3]) - int(boundary.a)) <= tolerance;
}

void paintPixel(std::uint8_t* p, const engine::Color4B& c)
{
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}
} // namespace

// Steps as {dx, dy} with y growing downwards: from the left neighbour through the one below, then
// right, then above.
const int BoundaryFillNode::direction_8[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

BoundaryFillNode* BoundaryFillNode::create(const std::string& path)
{
    return engine::createWithInit<BoundaryFillNode>(path);
}

BoundaryFillNode::~BoundaryFillNode() = default;

bool BoundaryFillNode::init(const std::string& path)
{
    if (!engine::Node::init()) return false;
    engine::Image* image = PictureFile::loadRGBA(path);
    if (!image) {
        engine::logLevel(engine::LogLevel::Error, "BoundaryFillNode: cannot load line art '%s'", path.c_str());
        return false;
    }
    m_nWidth = image->getWidth();
    m_nHeight = image->getHeight();
    m_Pixels.assign(image->getData(), image->getData() + image->getDataLen());
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    if (!texture) return false;
    m_pLineArt = engine::Sprite::createWithTexture(texture);
    addChild(m_pLineArt.get());
    // getSize reads the sprite, so it gives the picture's size only once m_pLineArt is set.
    const engine::Size size = getSize();
    setContentSize(size);
    m_pLineArt->setPosition(size.width / 2, size.height / 2);
    engine::log("Size %f %f %s", size.width, size.height, path.c_str());
    return true;
}

engine::Size BoundaryFillNode::getSize() const { return m_pLineArt ? m_pLineArt->getContentSize() : engine::Size::ZERO; }

void BoundaryFillNode::fill(const engine::Color4B& color, const engine::Vec2& worldPoint)
{
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    // Points far outside the picture seed nothing; keep the conversion to int defined.
    if (std::abs(point.x) > 1e7f || std::abs(point.y) > 1e7f) return;
    // Node space has y upwards and the rows run from the top, hence the flip: in a picture 600
    // high, y = 100.5 gives row 499.
    ScanLineSeedFill(static_cast<int>(point.x), static_cast<int>(getSize().height - point.y), color, kBoundary);
}

void BoundaryFillNode::updateImage()
{
    if (!m_pLineArt || m_Pixels.empty()) return;
    // The texture holds premultiplied colour, as every picture uploaded from a file does.
    std::vector<std::uint8_t> upload(m_Pixels);
    // Works on the temporary copy, because the floods compare straight colours and a second upload
    // would otherwise multiply again. Adding 127 rounds to nearest: 200 at alpha 128 becomes
    // (25600 + 127) / 255 = 100.
    for (std::size_t i = 0; i < upload.size(); i += 4) {
        const unsigned a = upload[i + 3];
        if (a == 255) continue;
        for (int k = 0; k < 3; ++k) upload[i + k] = static_cast<std::uint8_t>((upload[i + k] * a + 127) / 255);
    }
    m_pLineArt->getTexture()->updateWithData(upload.data(), 0, 0, m_nWidth, m_nHeight);
}

// ---- pixels ----

engine::Color4B BoundaryFillNode::getPixelColor(int x, int y) const
{
    if (!checkBounds(x, y)) return engine::Color4B(0, 0, 0, 0);
    const std::uint8_t* p = pixelAt(x, y);
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

void BoundaryFillNode::setPixelColor(int x, int y, const engine::Color4B& color)
{
    if (checkBounds(x, y)) paintPixel(pixelAt(x, y), color);
}

bool BoundaryFillNode::checkBounds(int x, int y) const { return x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight; }

bool BoundaryFillNode::checkBounds(int x, int y, const engine::Color4B& boundary) const
{
    // A pixel outside the picture reads (0, 0, 0, 0), which with opaque black and a tolerance
    // below 255 counts as not boundary. Test the position with the two-argument form first, as
    // boundarySeedFill does.
    return checkBounds(getPixelColor(x, y), boundary);
}

bool BoundaryFillNode::checkBounds(const engine::Color4B& color, const engine::Color4B& boundary) const
{
    const std::uint8_t p[4] = {color.r, color.g, color.b, color.a};
    return !isBoundary(p, boundary, m_nBoundaryTolerance);
}

bool BoundaryFillNode::IsPixelValid(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary) const
{
    if (!checkBounds(x, y)) return false;
    const std::uint8_t* p = pixelAt(x, y);
    return !isBoundary(p, boundary, m_nBoundaryTolerance) && !sameColour(p, fill);
}

// ---- scan-line fill ----

int BoundaryFillNode::fillLineRight(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary)
{
    // The test also guards pixelAt, which does not check its row. Pixels that already have the
    // fill colour are painted and counted too, so the span reaches the boundary or the edge: from
    // x = 5 with a boundary at 9 it paints 5 to 8 and returns 4.
    if (!checkBounds(x, y)) return 0;
    std::uint8_t* row = pixelAt(0, y);
    int i = x;
    for (; i < m_nWidth && !isBoundary(row + i * 4, boundary, m_nBoundaryTolerance); ++i) paintPixel(row + i * 4, fill);
    return i - x;
}

int BoundaryFillNode::fillLineLeft(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary)
{
    // x is -1 when the seed lies in column 0; the count is then 0.
    if (!checkBounds(x, y)) return 0;
    std::uint8_t* row = pixelAt(0, y);
    int i = x;
    for (; i >= 0 && !isBoundary(row + i * 4, boundary, m_nBoundaryTolerance); --i) paintPixel(row + i * 4, fill);
    // i has stopped one pixel left of the last painted one: from x = 4 with a boundary at 1 it
    // paints 4, 3, 2 and returns 3.
    return x - i;
}

int BoundaryFillNode::SkipInvalidInLine(int, int, int, const engine::Color4B&, const engine::Color4B&) const { return 0; }

void BoundaryFillNode::SearchLineNewSeed(std::vector<std::pair<int, int>>& stack, int xLeft, int xRight, int y,
                                         const engine::Color4B& fill, const engine::Color4B& boundary) const
{
    // Leaves one seed per run, at its right end. For a span 2 to 8 with only pixel 5 invalid, the
    // first run stops at x = 5 and pushes 4, the second stops at 8 and pushes 8. A row outside the
    // picture has no valid pixel and pushes nothing.
    int x = xLeft;
    while (x <= xRight) {
        bool found = false;
        while (IsPixelValid(x, y, fill, boundary) && x < xRight) {
            found = true;
            ++x;
        }
        if (found) {
            if (IsPixelValid(x, y, fill, boundary) && x == xRight)
                stack.emplace_back(x, y);
            else
                stack.emplace_back(x - 1, y);
        } else if (x == xRight && IsPixelValid(x, y, fill, boundary)) {
            // A run that begins at the span's right end joins the area through that pixel alone.
            stack.emplace_back(x, y);
        }
        const int skip = SkipInvalidInLine(x, y, xRight, fill, boundary);
        // A skip of 0 still moves on by one, so the loop ends.
        x += skip == 0 ? 1 : skip;
    }
}

void BoundaryFillNode::ScanLineSeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary)
{
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        // The pair is copied, so it outlives the pop.
        const auto [sx, sy] = stack.back();
        stack.pop_back();
        const int xRight = sx + fillLineRight(sx, sy, fill, boundary) - 1;
        // Starts left of the seed, which fillLineRight has already painted. With boundaries at 1
        // and 9 and a seed at 5, the span becomes 2 to 8.
        const int xLeft = sx - fillLineLeft(sx - 1, sy, fill, boundary);
        // Seeds are sought only directly above and below the span, so the fill does not slip
        // diagonally through a line. Painted pixels are no longer valid, which is what brings the
        // loop to an end.
        SearchLineNewSeed(stack, xLeft, xRight, sy - 1, fill, boundary);
        SearchLineNewSeed(stack, xLeft, xRight, sy + 1, fill, boundary);
    }
}

void BoundaryFillNode::boundarySeedFill(int x, int y, const engine::Color4B& fill, const engine::Color4B& boundary)
{
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        // Neighbours are pushed untested and duplicates are dropped here. The position test must
        // come first, since pixelAt needs a pixel inside the picture.
        if (!checkBounds(px, py) || !checkBounds(px, py, boundary) || sameColour(pixelAt(px, py), fill)) continue;
        setPixelColor(px, py, fill);
        // Pushed in reverse so that the neighbours are visited in table order.
        for (int i = 7; i >= 0; --i) stack.emplace_back(px + direction_8[i][0], py + direction_8[i][1]);
    }
}
