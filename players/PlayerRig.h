#pragma once
// How a player finds and drives its animated model: the animator, the racket centre and the left
// hand (named children first, the rig's bones as the fallback), and the swing timings the clips
// must honour. Keeps the player code apart from the animation service's own API.
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "players/SwingDescription.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class PlayerRig {
public:
    static engine::Animator* FindAnimator(engine::GameObject& player);
    static engine::Transform* FindRacketCenter(engine::Transform& player);
    static engine::Transform* FindLeftHand(engine::Transform& player);
    // Gives the clips each swing's contact displacement and delay, so the racket meets the ball.
    static void ConfigureSwings(engine::Animator* animator, const SwingTable& swings);

    // This stroke's contact (court frame, from the root): the swing's clip heads for it.
    static void SetStrokeContact(engine::Animator* animator, const SwingDescription& swing,
                                 const glm::vec3& courtDisplacement);
    // The racket's reach for the ball on top of the clips (see CharacterRig::racketReach).
    static void SetRacketReach(engine::Animator* animator,
                               std::function<bool(glm::vec3& worldTarget, float& weight)> reach);
    // Parameters set every frame go by id, looked up once (the same id in every animator).
    static int ParameterId(std::string_view name);
    static void SetBool(engine::Animator* animator, int parameterId, bool value);
    static void SetFloat(engine::Animator* animator, int parameterId, float value);

    // Nothing happens without an animator (a bare player in a test or a tool).
    static void SetTrigger(engine::Animator* animator, std::string_view name);
    static void SetBool(engine::Animator* animator, std::string_view name, bool value);
    static void SetFloat(engine::Animator* animator, std::string_view name, float value);
};
