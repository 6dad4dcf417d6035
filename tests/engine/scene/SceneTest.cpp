#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Singleton.h"

using namespace engine;

namespace {

// Records every hook it gets, tagged with its object's name.
struct Recorder : Component {
    std::vector<std::string>* Log = nullptr;
    explicit Recorder(std::vector<std::string>* log) : Log(log) {}
    void Note(const char* what) { Log->push_back(Owner()->Name() + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

void Frame(Scene& scene) {
    scene.StartPending();
    scene.Update();
    scene.Flush();
}

}  // namespace

TEST(Scene, LifecycleRunsInOrderAndAnInactiveObjectGetsNothing) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    auto* a = scene.Create("a");
    a->AddComponent<Recorder>(&log);
    auto* parent = scene.Create("p");
    auto* b = scene.Create("b", parent);
    parent->SetActive(false);
    b->AddComponent<Recorder>(&log);
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());

    Frame(scene);
    Frame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "a:Start", "a:Update",
                                             "a:Update"}));

    log.clear();
    parent->SetActive(true);  // b enables, then starts on the next frame
    Frame(scene);
    a->SetActive(false);
    Frame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnEnable", "b:Start", "a:Update", "b:Update", "a:OnDisable",
                                             "b:Update"}));

    // A disabled component on an active object is skipped too.
    log.clear();
    b->GetComponent<Recorder>()->SetEnabled(false);
    Frame(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable"}));
}

TEST(Scene, DestroyIsDeferredToFlushTakesChildrenAndHandlesGoNull) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    auto* root = scene.Create("root");
    auto* child = scene.Create("child", root);
    auto* grandchild = scene.Create("grandchild", child);
    auto* other = scene.Create("other");
    grandchild->AddComponent<Recorder>(&log);
    Handle<GameObject> hRoot = root, hGrand = grandchild, hOther = other;
    Handle<Recorder> hRec = grandchild->GetComponent<Recorder>();
    scene.StartPending();

    root->Destroy();
    // Still there until the end of the frame, but flagged.
    ASSERT_TRUE(hGrand);
    EXPECT_TRUE(grandchild->IsDestroying());
    EXPECT_EQ(grandchild->GetComponent<Recorder>(), nullptr);
    scene.Update();
    EXPECT_EQ(log.back(), "grandchild:Start");  // no Update while destroying

    scene.Flush();
    EXPECT_EQ(log, (std::vector<std::string>{"grandchild:Awake", "grandchild:OnEnable", "grandchild:Start",
                                             "grandchild:OnDisable", "grandchild:OnDestroy"}));
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hGrand);
    EXPECT_FALSE(hRec);
    EXPECT_EQ(hRec.Get(), nullptr);
    EXPECT_TRUE(hOther);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);

    // A slot reused by a new object does not revive the old handle.
    auto* fresh = scene.Create("fresh");
    EXPECT_FALSE(hRoot);
    EXPECT_EQ(Handle<GameObject>(fresh).Get(), fresh);
    // Destroying twice, or something gone, is harmless.
    scene.Destroy(hRoot.Get());
    other->Destroy();
    other->Destroy();
    scene.Flush();
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST(Scene, ComponentDestroyRemovesOnlyThatComponent) {
    std::vector<std::string> log;  // outlives the scene, whose teardown still logs
    Scene scene;
    auto* o = scene.Create("o");
    auto* r = o->AddComponent<Recorder>(&log);
    Handle<Recorder> h = r;
    scene.Destroy(r);
    scene.Flush();
    EXPECT_FALSE(h);
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(log.back(), "o:OnDestroy");
}

TEST(Scene, TransformConvertsBetweenWorldAndLocal) {
    Scene scene;
    auto* parent = scene.Create("parent");
    parent->SetLocalPosition({10, 5, 1});
    parent->SetLocalRotationZ(90);
    parent->SetLocalScale({2, 2});
    auto* child = scene.Create("child", parent);
    child->SetLocalPosition({1, 0, 2});

    Vec3 w = child->Position();  // (1,0) scaled to (2,0), turned 90 degrees to (0,2), moved
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 7, 1e-5);
    EXPECT_FLOAT_EQ(w.z, 3);
    Vec2 back = parent->InverseTransformPoint({w.x, w.y});
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);

    child->SetPosition({12, 5, 0});
    EXPECT_NEAR(child->LocalPosition().x, 0, 1e-5);
    EXPECT_NEAR(child->LocalPosition().y, -1, 1e-5);
    EXPECT_FLOAT_EQ(child->RotationZ(), 90);
    EXPECT_FLOAT_EQ(child->LossyScale().x, 2);

    // Re-parenting with worldPositionStays keeps where it is on screen.
    child->SetParent(nullptr, true);
    EXPECT_NEAR(child->Position().x, 12, 1e-5);
    EXPECT_NEAR(child->Position().y, 5, 1e-5);
    EXPECT_NEAR(child->LocalRotationZ(), 90, 1e-5);
    EXPECT_NEAR(child->LocalScale().x, 2, 1e-5);
}

TEST(Scene, HierarchyMovesApplyImmediatelyOutsideAWalkAndAfterItInside) {
    Scene scene;
    auto* p = scene.Create("p");
    auto* a = scene.Create("a", p);
    auto* b = scene.Create("b", p);
    auto* c = scene.Create("c", p);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(p->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1u);
    EXPECT_EQ(p->Find("b"), b);

    auto* q = scene.Create("q");
    q->SetActive(false);
    {
        Scene::WalkScope walk(scene);
        b->SetParent(q);
        b->SetAsFirstSibling();
        EXPECT_EQ(b->Parent(), p);  // the walk still sees the old tree
        EXPECT_TRUE(b->ActiveInHierarchy());
    }
    EXPECT_EQ(b->Parent(), q);
    EXPECT_EQ(p->ChildCount(), 2u);
    EXPECT_FALSE(b->ActiveInHierarchy());

    // A cycle is refused.
    q->SetParent(b);
    EXPECT_EQ(q->Parent(), nullptr);
}

struct GameManagerForTest : Singleton<GameManagerForTest> {
    int Value = 0;
};
struct Keeper : Component {};

TEST(Scene, SingletonIsFoundOrCreatedAndSurvivesSceneLoads) {
    EXPECT_EQ(GameManagerForTest::Instance(), nullptr);  // no scene for singletons yet
    Scene scene;
    SingletonScene::Set(&scene);
    GameManagerForTest::ResetInstance();

    // One placed in the scene is found and not marked to survive.
    auto* placed = scene.Create("Placed")->AddComponent<GameManagerForTest>();
    EXPECT_EQ(GameManagerForTest::Instance(), placed);
    EXPECT_FALSE(placed->Owner()->DontDestroyOnLoad());

    Scene::RegisterBuilder("SceneTestLevel", [](Scene& s) { s.Create("LevelRoot")->AddComponent<Keeper>(); });
    ASSERT_TRUE(scene.Load("SceneTestLevel"));
    EXPECT_FALSE(scene.Load("NoSuchScene"));
    scene.Flush();
    EXPECT_EQ(scene.Name(), "SceneTestLevel");
    EXPECT_NE(scene.FindObjectOfType<Keeper>(), nullptr);
    EXPECT_FALSE(GameManagerForTest::HasInstance());  // the placed one went with the old scene

    auto* created = GameManagerForTest::Instance();
    created->Value = 7;
    EXPECT_EQ(created->Owner()->Name(), "GameManagerForTest (Singleton)");
    EXPECT_TRUE(created->Owner()->DontDestroyOnLoad());
    scene.Load("SceneTestLevel");
    scene.Flush();
    EXPECT_EQ(GameManagerForTest::Instance()->Value, 7);
    EXPECT_EQ(scene.Roots().size(), 2u);  // the survivor and a fresh LevelRoot
    scene.Clear();
    GameManagerForTest::ResetInstance();
    SingletonScene::Set(nullptr);
}

#include "engine/scene/Pool.h"
#include "engine/scene/Prefabs.h"

TEST(Pool, TakeActivatesAndReparentsReturnDeactivatesAndReuses) {
    Scene scene;
    Prefabs::Register("PoolTestCoin", [](Scene& s, GameObject* parent) {
        auto* coin = s.Create("Coin", parent);
        s.Create("Shine", coin);
        return coin;
    });
    EXPECT_EQ(Prefabs::Instantiate("NoSuchPrefab", scene), nullptr);
    auto* home = scene.Create("PoolHome");
    auto* effects = scene.Create("Effects");
    Pool pool = Pool::FromPrefab(scene, "PoolTestCoin", 2, home);
    EXPECT_EQ(pool.Created(), 2u);
    EXPECT_EQ(pool.Available(), 2u);
    EXPECT_EQ(home->ChildCount(), 2u);
    EXPECT_FALSE(home->Child(0)->ActiveSelf());
    EXPECT_NE(home->Child(0)->Find("Shine"), nullptr);

    GameObject* a = pool.Take(effects);
    GameObject* b = pool.Take(effects);
    GameObject* c = pool.Take(effects);  // pool empty: a new one
    EXPECT_EQ(pool.Created(), 3u);
    EXPECT_EQ(pool.InUse(), 3u);
    for (auto* o : {a, b, c}) {
        EXPECT_EQ(o->Parent(), effects);
        EXPECT_TRUE(o->ActiveInHierarchy());
    }
    pool.Return(a);
    pool.Return(a);  // twice: ignored
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), home);
    EXPECT_EQ(pool.Available(), 1u);
    EXPECT_EQ(pool.InUse(), 2u);
    // One made elsewhere may be queued, but it is not one of the pool's out.
    GameObject* stranger = scene.Create("Stranger");
    pool.Return(stranger);
    EXPECT_EQ(pool.Available(), 2u);
    EXPECT_EQ(pool.InUse(), 2u);
    EXPECT_EQ(pool.Take(nullptr), stranger);
    // One destroyed while queued is skipped, not handed out.
    pool.Return(b);
    b->Destroy();
    scene.Flush();
    EXPECT_EQ(pool.Available(), 1u);
    c->Destroy();  // one destroyed while out is no longer in use
    scene.Flush();
    EXPECT_EQ(pool.InUse(), 0u);
    EXPECT_EQ(pool.Take(nullptr), a);
    EXPECT_EQ(pool.InUse(), 1u);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(pool.Created(), 3u);
}

namespace {
struct Speaker {
    virtual ~Speaker() = default;
    virtual int Say() const = 0;
};
struct Loud : Component, Speaker {
    int Say() const override { return 2; }
};
struct Quiet : Component, Speaker {
    int Say() const override { return 1; }
};
}  // namespace

TEST(Scene, AskingForAComponentSeesEveryAddAndRemoveSinceTheLastAnswer) {
    // Answers are remembered between asks; each step below must still be seen at once.
    Scene scene;
    auto* a = scene.Create("a");
    auto* b = scene.Create("b");
    EXPECT_EQ(a->GetComponent<Speaker>(), nullptr);
    EXPECT_EQ(a->GetComponent<Loud>(), nullptr);
    auto* quiet = a->AddComponent<Quiet>();
    EXPECT_EQ(a->GetComponent<Speaker>(), quiet) << "added after a miss";
    EXPECT_EQ(a->GetComponent<Loud>(), nullptr);
    auto* loud = b->AddComponent<Loud>();
    EXPECT_EQ(b->GetComponent<Speaker>(), loud) << "an interface, on another object";
    EXPECT_EQ(a->GetComponent<Speaker>(), quiet);
    scene.Destroy(quiet);
    EXPECT_EQ(a->GetComponent<Speaker>(), nullptr) << "on its way out, before the flush";
    auto* second = a->AddComponent<Loud>();
    EXPECT_EQ(a->GetComponent<Speaker>(), second);
    scene.Flush();
    EXPECT_EQ(a->GetComponent<Speaker>(), second) << "after the flush took the old one";
    EXPECT_EQ(a->GetComponent<Loud>()->Say(), 2);
    EXPECT_EQ(b->GetComponent<Loud>(), loud);
    b->Destroy();
    EXPECT_EQ(b->GetComponent<Loud>(), nullptr) << "the object on its way out";
    // More kinds asked of one object than it remembers at once.
    EXPECT_EQ(a->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(a->GetComponent<Keeper>(), nullptr);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponent<GameManagerForTest>(), nullptr);
    EXPECT_EQ(a->GetComponent<Speaker>(), second);
    EXPECT_EQ(a->GetComponent<Loud>(), second);
}
