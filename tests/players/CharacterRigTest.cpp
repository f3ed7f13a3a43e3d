// The player's rig and the character controller built on the animator: the named bones, which
// state a set of parameters leads to, strides, and poses computed only when a bone is read.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "players/CharacterRig.h"
#include "tests/support/TestWorld.h"

using engine::Animator;

namespace {

void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine::World::Current().Tick(dt);
}

// Walks at a steady velocity in the player's own frame, as the move interpolator would.
class Walker : public engine::Component {
public:
    glm::vec3 velocity{0.0f};
    void Update() override {
        transform().Translate(transform().TransformDirection(velocity) * engine::Time::deltaTime());
    }
};

class CharacterRigTest : public testing_support::TestWorld {};

TEST_F(CharacterRigTest, RigBonesHangWhereTheDrawingAndThePlayerLookForThem) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    CharacterRig* rig = CharacterRig::Attach(*player);
    const char* paths[] = {
        "Bip001/Bip001 Spine/Bip001 Neck/Bip001 Head",
        "Bip001/Bip001 Spine/Bip001 L UpperArm/Bip001 L Forearm/Bip001 L Hand/Bip001 L Finger1",
        "Bip001/Bip001 Spine/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/Bip001 R Finger1",
        "Bip001/Bip001 L Thigh/Bip001 L Calf/Bip001 L Foot",
        "Bip001/Bip001 R Thigh/Bip001 R Calf/Bip001 R Foot",
        "Racket/RacketCenter",
    };
    for (const char* path : paths) EXPECT_NE(player->transform().Find(path), nullptr) << path;
    EXPECT_EQ(rig->racketBone(), player->transform().FindDeep("Bip001 R Hand"));
    EXPECT_EQ(rig->leftHandBone(), player->transform().FindDeep("Bip001 L Hand"));
    // Attaching again reuses the rig and its skeleton.
    EXPECT_EQ(CharacterRig::Attach(*player), rig);
    EXPECT_EQ(player->transform().childCount(), 2);
    EXPECT_EQ(player->GetComponents<Animator>().size(), 1u);
    // Standing, the feet are on the ground and the head at about two metres.
    Frames(3);
    EXPECT_NEAR(player->transform().FindDeep("Bip001 L Foot")->position().y, 0.08f, 0.02f);
    EXPECT_NEAR(player->transform().FindDeep("Bip001 Head")->position().y, 1.75f, 0.15f);
}

TEST_F(CharacterRigTest, ParametersLeadToTheMatchingCharacterState) {
    struct Case {
        const char* name;
        std::function<void(Animator&, Walker&)> set;
        const char* state;
    };
    const Case cases[] = {
        {"nothing", [](Animator&, Walker&) {}, "Idle"},
        {"Speed",
         [](Animator& a, Walker& w) {
             a.SetFloat("Speed", 6.0f), w.velocity = {0, 0, 6};
         },
         "Run"},
        {"Speed without motion", [](Animator& a, Walker&) { a.SetFloat("Speed", 6.0f); }, "Run"},
        {"motion without Speed",
         [](Animator&, Walker& w) {
             w.velocity = {0, 0, 5};
         },
         "Run"},
        {"Hop",
         [](Animator& a, Walker& w) {
             a.SetBool("Hop", true), w.velocity = {4, 0, 0};
         },
         "Strafe"},
        {"Back", [](Animator& a, Walker&) { a.SetBool("Back", true); }, "Back"},
        {"backwards motion",
         [](Animator&, Walker& w) {
             w.velocity = {0, 0, -5};
         },
         "Back"},
        {"JumpUp", [](Animator& a, Walker&) { a.SetBool("JumpUp", true); }, "Jump"},
        {"WaitingForServe", [](Animator& a, Walker&) { a.SetTrigger("WaitingForServe"); }, "WaitingForServe"},
        {"ServeIdle", [](Animator& a, Walker&) { a.SetTrigger("ServeIdle"); }, "ServeIdle"},
        {"Happy", [](Animator& a, Walker&) { a.SetTrigger("Happy"); }, "Happy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        engine::GameObject* player = engine::GameObject::Create("Player");
        Walker* walker = player->AddComponent<Walker>();
        Animator* animator = CharacterRig::Attach(*player)->animator();
        Frames(2);
        c.set(*animator, *walker);
        Frames(5);
        EXPECT_EQ(animator->CurrentStateName(0), c.state);
    }
}

TEST_F(CharacterRigTest, StatesEndWhenTheirParametersClear) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    Animator* animator = CharacterRig::Attach(*player)->animator();
    animator->SetTrigger("ServeIdle");
    Frames(2);
    animator->SetBool("SwingFinish", true);  // the serve has gone
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");

    animator->SetBool("JumpUp", true);
    Frames(2);
    animator->SetBool("JumpUp", false);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");

    // A swing plays out and the swing layer lets go of the body again.
    animator->SetTrigger("Forehand");
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(1), "Forehand");
    Frames(60);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");

    // "Idle" cuts a swing short.
    animator->SetTrigger("Backhand");
    Frames(2);
    animator->SetTrigger("Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(1), "Empty");
}

TEST_F(CharacterRigTest, TeleportIsNoStride) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    CharacterRig* rig = CharacterRig::Attach(*player);
    Frames(2);
    player->transform().SetPosition({2.0f, 0.0f, 4.0f});  // a new serve puts the player in place
    Frames(3);
    EXPECT_EQ(rig->animator()->CurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(rig->strideDistance(), 0.0f);
}

// Drives a player the same way frame after frame: runs at a changing speed, turns, swings, and
// now and then moves its forehand contact, all in Update, after the last pose was advanced.
class Driver : public engine::Component {
public:
    CharacterRig* rig = nullptr;
    int frame = 0;
    void Update() override {
        ++frame;
        Animator* a = rig->animator();
        a->SetFloat("Speed", 0.5f * static_cast<float>(frame % 7));
        a->SetBool("Back", frame % 50 > 30);
        transform().Rotate({0.0f, 0.7f, 0.0f});
        transform().Translate(transform().forward() * 0.03f);
        if (frame % 40 == 10) {
            a->SetTrigger("Forehand");
            a->SetBool("SwingFinish", true);
        }
        if (frame % 40 == 25) a->SetTrigger("Idle");
        if (frame % 33 == 0) {
            CharacterRig::SwingContact c{
                {0.2f + 0.01f * static_cast<float>(frame % 5), 1.8f, 0.3f}, 0.23f, 0.18f};
            c.courtFrame = frame % 2 == 0;
            rig->SetSwingContact("Forehand", c);
        }
    }
};

// Reads the lazy player's bones in Update on some frames, after its driver changed the inputs.
class LateReader : public engine::Component {
public:
    std::function<void(int)> read;
    int frame = 0;
    void Update() override { read(++frame); }
};

TEST_F(CharacterRigTest, PoseIsComputedOnlyWhenABoneIsReadAndIsThePoseEveryFrameWouldHaveWritten) {
    auto make = [](const char* name) {
        engine::GameObject* player = engine::GameObject::Create(name);
        CharacterRig* rig = CharacterRig::Attach(*player);
        player->AddComponent<Driver>()->rig = rig;
        return rig;
    };
    CharacterRig* eager = make("Eager");
    CharacterRig* lazy = make("Lazy");
    int compared = 0;
    engine::GameObject::Create("Reader")->AddComponent<LateReader>()->read = [&](int frame) {
        if (frame % 9 != 4) return;
        // The eager player was posed at the end of the last frame; the lazy one poses now, on this
        // read, after its speed, heading and contact changed.
        EXPECT_TRUE(lazy->animator()->posePending());
        for (auto bone :
             {CharacterRig::LHand, CharacterRig::RacketCenter, CharacterRig::LFoot, CharacterRig::Head}) {
            EXPECT_EQ(lazy->bone(bone)->localRotation(), eager->bone(bone)->localRotation()) << frame;
            EXPECT_EQ(lazy->bone(bone)->localPosition(), eager->bone(bone)->localPosition()) << frame;
        }
        EXPECT_FALSE(lazy->animator()->posePending());
        ++compared;
    };
    for (int i = 0; i < 200; ++i) {
        engine::World::Current().Tick(1.0 / 60.0);
        eager->bone(CharacterRig::Head)->position();  // a renderer looking every frame
    }
    EXPECT_EQ(compared, 22);
    EXPECT_EQ(eager->animator()->posesComputed(), 200);
    // Besides the reads, each of the six contact changes wrote the pending pose first.
    EXPECT_EQ(lazy->animator()->posesComputed(), compared + 200 / 33);
    // A ball held in the lazy hand is where the hand is once its world position is asked for.
    Frames(1);
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform().SetParent(lazy->leftHandBone(), false);
    EXPECT_TRUE(lazy->animator()->posePending());
    glm::vec3 held = ball->transform().position();
    EXPECT_FALSE(lazy->animator()->posePending());
    EXPECT_EQ(held, lazy->leftHandBone()->position());
}

}  // namespace
