/*
 * Reads its own Euler angles back each frame and replaces just y, after copying the ball's world
 * position.
 */
#include "game/control/follow_ball_pos.h"

namespace tw {

void followBallPos::update() {
    const GameObject* ball = Ball.get();
    if (!ball) return;
    transform().setPosition(ball->transform().position());
    const Vec3 own = transform().eulerAngles();
    transform().setEulerAngles({own.x, ball->transform().eulerAngles().y, own.z});
}

}  // namespace tw
