/*
 * Answers each save request with false before the call returns, without using the image or name;
 * an empty completion function is skipped.
 */
#include "framework/AlumnAdapter.h"

namespace {
void refuse(const AlumnAdapter::Completion& done)
{
    if (done) done(false);
}
} // namespace

void AlumnAdapter::saveToAlumn(engine::Image*, const Completion& done) { refuse(done); }

void AlumnAdapter::saveToFav(engine::Image*, const Completion& done) { refuse(done); }

void AlumnAdapter::saveToFav(const char*, engine::Image*, const Completion& done) { refuse(done); }
