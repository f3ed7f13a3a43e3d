/*
 * Connects player code to the animator and the character rig, so that players need not handle
 * either directly. The finders locate the animator, racket and hand once at set-up. Swing contacts
 * are then given to the rig for the whole table, and one stroke's contact can be replaced later.
 * The remaining calls pass parameters on to the animator and do nothing when it is null, so a
 * player without a model still runs.
 */
#include "players/PlayerRig.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "players/CharacterRig.h"

engine::Animator* PlayerRig::FindAnimator(engine::GameObject& player) {
    // An animator on the player itself wins over one on a child.
    if (auto* a = player.GetComponent<engine::Animator>()) return a;
    return player.GetComponentInChildren<engine::Animator>();
}

engine::Transform* PlayerRig::FindRacketCenter(engine::Transform& player) {
    // A named node in the model is preferred; the rig's bone is the fallback, and the result is
    // null when there is neither.
    if (engine::Transform* t = player.Find("Racket/RacketCenter")) return t;
    auto* rig = player.gameObject().GetComponent<CharacterRig>();
    return rig ? rig->racketBone() : nullptr;
}

engine::Transform* PlayerRig::FindLeftHand(engine::Transform& player) {
    if (engine::Transform* t = player.FindDeep("Bip001 L Finger1")) return t;
    auto* rig = player.gameObject().GetComponent<CharacterRig>();
    return rig ? rig->leftHandBone() : nullptr;
}

void PlayerRig::ConfigureSwings(engine::Animator* animator, const SwingTable& swings) {
    if (!animator) return;
    auto* rig = animator->gameObject().GetComponent<CharacterRig>();
    if (!rig) return;
    for (const auto& entry : swings) {
        const SwingDescription& d = entry.second;
        // The table is in court coordinates for the player's side; the rig wants its own frame.
        // Init has already turned the player to face the net, so its rotation maps one to the other.
        CharacterRig::SwingContact contact;
        // For a rig turned half round to face negative z, a court displacement of (0.5, 1, -0.8)
        // becomes (-0.5, 1, 0.8).
        contact.displacement = rig->transform().InverseTransformDirection(d.displace);
        contact.delayTillHit = d.delayTillHit;
        contact.timeToPrepare = d.timeToPrepare;
        // The key is the parameter name that also triggers the swing, so SetStrokeContact can
        // address the same entry.
        rig->SetSwingContact(d.paramName, contact);
    }
}

void PlayerRig::SetStrokeContact(engine::Animator* animator, const SwingDescription& swing,
                                 const glm::vec3& courtDisplacement) {
    auto* rig = animator ? animator->gameObject().GetComponent<CharacterRig>() : nullptr;
    if (!rig) return;
    // A pose still waiting to be written was made with the old contact.
    animator->FlushPose();
    CharacterRig::SwingContact contact;
    contact.displacement = courtDisplacement;
    contact.delayTillHit = swing.delayTillHit;
    contact.timeToPrepare = swing.timeToPrepare;
    // Unlike in ConfigureSwings, the displacement is passed on unconverted, and this flag tells
    // the rig so.
    contact.courtFrame = true;
    rig->SetSwingContact(swing.paramName, contact);
}

void PlayerRig::SetRacketReach(engine::Animator* animator,
                               std::function<bool(glm::vec3& worldTarget, float& weight)> reach) {
    auto* rig = animator ? animator->gameObject().GetComponent<CharacterRig>() : nullptr;
    // The new callback replaces the one set before.
    if (rig) rig->racketReach = std::move(reach);
}

void PlayerRig::SetTrigger(engine::Animator* animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

void PlayerRig::SetBool(engine::Animator* animator, std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void PlayerRig::SetFloat(engine::Animator* animator, std::string_view name, float value) {
    if (animator) animator->SetFloat(name, value);
}

int PlayerRig::ParameterId(std::string_view name) {
    // The lookup needs no animator instance, which is why PlayerBase can keep one set of ids for
    // all players.
    return engine::Animator::ParameterIdOf(name);
}

void PlayerRig::SetBool(engine::Animator* animator, int parameterId, bool value) {
    if (animator) animator->SetBool(parameterId, value);
}

void PlayerRig::SetFloat(engine::Animator* animator, int parameterId, float value) {
    if (animator) animator->SetFloat(parameterId, value);
}
