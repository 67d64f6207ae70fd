/*
 * Advances a replay world one frame per Step until it finishes; the frame source is built on that
 * world.
 */
#include "app/SharedDiveShow.h"

namespace plunge {

SharedDiveShow::SharedDiveShow(const GameSession::Inputs& inputs, const Replay& dive)
    : _world(inputs, dive),
      _source(_world.GetWorld(), _world.Session().Scene(), _world.Session().Assets().looks.table) {}

bool SharedDiveShow::Step() {
    if (_world.Finished()) return false;
    _world.Step();
    return true;
}

}  // namespace plunge
