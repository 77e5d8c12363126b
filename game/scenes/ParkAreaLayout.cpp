/*
 * Builds the park's themed food areas, one for each call of Area, from the shared offsets in where
 * and the colours in kThemes. Area creates the stall, the waiting line, the sights, the exit, the
 * reward points and the decorations, and leaves the modelling of stalls, chefs, sights and decor
 * to the other functions here. Pointers to the results go into park.areas[id] and the Stall
 * component, and boxes for solid pieces go into park.navSource, which becomes a nav mesh only
 * after the last area is built. Positions are offsets from the zone centre c, so an area's pieces
 * move together when its kAreaZ entry changes.
 */
#include "game/scenes/ParkBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/park/Booth.h"
#include "game/park/Chef.h"
#include "game/park/IdleBehaviour.h"
#include "game/park/Lane.h"
#include "game/park/MyAIPath.h"
#include "game/park/NPCAnim.h"
#include "game/park/ObjectsPool.h"
#include "game/park/RandomSkin.h"
#include "game/park/RewardSight.h"
#include "game/park/Sight.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/park/VehicleMotion.h"
#include "game/park/Vehicles.h"
#include "game/park/WaitingQueue1.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ParkSettings.h"

namespace game::park_layout {

// Queue slots of a stall: rows of five snaking south from beside the first stand.
std::vector<vec3> Builder::AreaQueuePoints(vec3 c) {
    using namespace where;
    std::vector<vec3> points;
    for (int i = 0; i < kAreaQueueMarkers; ++i) {
        const int row = i / kAreaQueueColumns;
        // Odd rows count their columns backwards so that consecutive slots stay neighbours. Slot 4
        // ends row 0 at column 4, and slot 5 starts row 1 at column 4 too, directly behind it at z
        // 0.2 instead of 1.0. Without the flip a guest moving from slot 5 to slot 4 would cross
        // the whole row. The last slot, 24, lands in row 4 at column 4.
        const int column =
            row % 2 == 0 ? i % kAreaQueueColumns : kAreaQueueColumns - 1 - i % kAreaQueueColumns;
        points.push_back(c + vec3(kAreaQueueFrontX - kAreaQueueStep * static_cast<float>(column), 0.0f,
                                  kAreaQueueFrontZ - kAreaQueueRowStep * static_cast<float>(row)));
    }
    return points;
}

// Builds one upgrade stage of the stall, with level counted from 0 and the node name from 1.
// Heights work out with Block standing on its y and Shape centred on it: the counter is 1.0 high,
// and its 0.06 thick top is centred at 1.02. Area builds all the stages up front at the same spot,
// so no more than one should be active at a time.
GameObject& Builder::StallModel(GameObject* parent, int level, const Theme& theme) {
    using namespace where;
    GameObject& model = Node("Model" + std::to_string(level + 1), parent);
    const float w = kCounterWidth;
    Block(&model, "Counter", MeshShape::Box, {0, 0, 0}, {w, 1.0f, kCounterDepth}, theme.counter);
    Shape(&model, "CounterTop", MeshShape::Box, {0, 1.02f, 0}, {w + 0.1f, 0.06f, kCounterDepth + 0.1f},
          theme.trim);
    // Bigger stalls get taller roofs, more posts, lanterns and a sign.
    const float roofY = 2.3f + 0.25f * static_cast<float>(level);
    const int posts = 2 + level;
    for (int i = 0; i < posts; ++i) {
        // Spreads the posts evenly from one end of the counter to the other. At level 1 there are
        // three, at x -3.5, 0 and 3.5. The division needs at least two posts, which holds from
        // level 0 upwards.
        const float x = -w * 0.5f + w * static_cast<float>(i) / static_cast<float>(posts - 1);
        Block(&model, "Post", MeshShape::Cylinder, {x, 0, 1.0f}, {0.12f, roofY, 0.12f}, theme.trim);
    }
    // The roof sits back over the kitchen so the chefs stay in view from above.
    Shape(&model, "Roof", MeshShape::Wedge, {0, roofY + 0.3f, 1.6f},
          {w + 0.4f + 0.2f * level, 0.6f + 0.1f * level, 1.4f}, theme.roof);
    if (level >= 1)
        Shape(&model, "Sign", MeshShape::Box, {0, roofY + 0.9f + 0.1f * level, 1.2f}, {2.4f, 0.6f, 0.12f},
              theme.accent);
    for (int i = 0; i < level; ++i)
        Shape(&model, "Lantern", MeshShape::Sphere, {-w * 0.5f + 0.6f + 1.4f * i, roofY - 0.3f, 0.95f},
              {0.3f, 0.4f, 0.3f}, theme.accent);
    // The side wings are centred 0.5 beyond the counter's ends and are 0.8 wide, so they reach 4.4
    // from the middle. The stall's obstacle box in Area already has that width at every level;
    // widen both together.
    if (level >= 3) {
        Block(&model, "Side", MeshShape::Box, {-w * 0.5f - 0.5f, 0, 0.6f}, {0.8f, 1.6f, 2.0f},
              theme.counter);
        Block(&model, "Side", MeshShape::Box, {w * 0.5f + 0.5f, 0, 0.6f}, {0.8f, 1.6f, 2.0f},
              theme.counter);
    }
    // Only the first stage starts visible; the others wait in stallModelList.
    model.SetActive(level == 0);
    return model;
}

// The half turn makes the chef look over the counter towards the guests, who stand on its -z side.
// The place given is relative to the stall, not to the zone.
GameObject& Builder::Chef(GameObject* parent, vec3 local) {
    GameObject& chef = Node("Chef", parent, local, {0, 180, 0});
    Block(&chef, "Body", MeshShape::Capsule, {0, 0, 0}, {0.5f, 1.3f, 0.4f}, paint::kWhite);
    Shape(&chef, "Head", MeshShape::Sphere, {0, 1.45f, 0}, {0.36f, 0.38f, 0.36f}, paint::kSkin);
    Shape(&chef, "Hat", MeshShape::Cylinder, {0, 1.75f, 0}, {0.32f, 0.3f, 0.32f}, paint::kWhite);
    chef.AddComponent<game::Chef>();
    return chef;
}

// The sights of each theme: something to look at and jump for.
void Builder::SightShape(GameObject* sight, int id, int which, const Theme& theme) {
    // The id picks the theme and which picks the first or second sight. Any id other than 0 and 1
    // falls through to the last pair, so a fourth theme would get the cactus and the piñata unless
    // it has its own branch.
    if (id == 0 && which == 0) {  // a torii gate
        for (float x : {-0.6f, 0.6f})
            Block(sight, "Post", MeshShape::Cylinder, {0, 0, x}, {0.2f, 2.2f, 0.2f}, theme.roof);
        Shape(sight, "Top", MeshShape::Box, {0, 2.2f, 0}, {0.3f, 0.2f, 1.8f}, theme.trim);
        Shape(sight, "Tie", MeshShape::Box, {0, 1.8f, 0}, {0.2f, 0.15f, 1.4f}, theme.roof);
    } else if (id == 0) {  // a cherry tree
        Block(sight, "Trunk", MeshShape::Cylinder, {0, 0, 0}, {0.25f, 1.3f, 0.25f}, paint::kTrunk);
        Shape(sight, "Blossom", MeshShape::Sphere, {0, 1.8f, 0}, {1.6f, 1.2f, 1.6f}, theme.accent);
    } else if (id == 1 && which == 0) {  // a small pagoda
        // Each floor is 0.2 narrower than the one below and starts 0.8 higher. Floors are 0.7
        // tall, and the eave centred 0.85 above a floor's base covers the joint to the next.
        for (int i = 0; i < 3; ++i) {
            Block(sight, "Floor", MeshShape::Box, {0, 0.8f * i, 0},
                  {1.0f - 0.2f * i, 0.7f, 1.0f - 0.2f * i}, theme.counter);
            Shape(sight, "Eave", MeshShape::Cone, {0, 0.8f * i + 0.85f, 0},
                  {1.5f - 0.25f * i, 0.35f, 1.5f - 0.25f * i}, theme.roof);
        }
    } else if (id == 1) {  // a lantern stand
        Block(sight, "Pole", MeshShape::Cylinder, {0, 0, 0}, {0.12f, 2.0f, 0.12f}, theme.trim);
        for (int i = 0; i < 3; ++i)
            Shape(sight, "Lantern", MeshShape::Sphere, {0, 1.2f + 0.45f * i, 0}, {0.5f, 0.4f, 0.5f},
                  theme.trim);
    } else if (which == 0) {  // a cactus
        Block(sight, "Stem", MeshShape::Capsule, {0, 0, 0}, {0.5f, 2.0f, 0.5f}, {0.30f, 0.65f, 0.35f, 1});
        Shape(sight, "Arm", MeshShape::Capsule, {0, 1.2f, 0.4f}, {0.3f, 0.8f, 0.3f},
              {0.30f, 0.65f, 0.35f, 1});
        Shape(sight, "Flower", MeshShape::Sphere, {0, 2.05f, 0}, {0.25f, 0.2f, 0.25f}, theme.trim);
    } else {  // a piñata on a post
        Block(sight, "Post", MeshShape::Cylinder, {0, 0, 0}, {0.1f, 2.2f, 0.1f}, paint::kWood);
        Shape(sight, "Pinata", MeshShape::Sphere, {0, 1.8f, 0}, {0.7f, 0.6f, 0.7f}, theme.accent);
        // The low bit of i chooses the x side and the high bit the z side, so the four spikes take
        // the four corners. The sign of the tilt follows the x side, which lays the cones over in
        // opposite directions.
        for (int i = 0; i < 4; ++i)
            Shape(sight, "Spike", MeshShape::Cone,
                  {0.38f * (i % 2 ? 1.0f : -1.0f), 1.8f, 0.38f * (i / 2 ? 1.0f : -1.0f)},
                  {0.2f, 0.3f, 0.2f}, theme.trim, {0, 0, i % 2 ? -90.0f : 90.0f});
    }
}

// The index selects the kind of decoration as well as its place in kAreaDecor, so reordering one
// list without the other puts a piece on the wrong spot. Anything beyond 2 becomes the pedestal
// with a figure. The piece is returned hidden, and the caller keeps the pointer so that it can be
// shown later.
GameObject& Builder::AreaDecoration(GameObject* parent, int id, int index, vec3 local, const Theme& theme) {
    GameObject& decor = Node("Decor" + std::to_string(index + 1), parent, local);
    switch (index) {
        case 0:
            Block(&decor, "Base", MeshShape::Box, {0, 0, 0}, {0.5f, 0.3f, 0.5f}, paint::kStone);
            Block(&decor, "Pillar", MeshShape::Box, {0, 0.3f, 0}, {0.25f, 1.0f, 0.25f}, paint::kStone);
            Shape(&decor, "Lamp", MeshShape::Box, {0, 1.5f, 0}, {0.5f, 0.4f, 0.5f}, theme.accent);
            break;
        case 1:
            // Area 2 gets a smaller tree than the other two.
            Tree(&decor, {0, 0, 0}, id == 2 ? 1.8f : 2.6f);
            break;
        case 2:
            Block(&decor, "Planter", MeshShape::Box, {0, 0, 0}, {1.6f, 0.4f, 0.6f}, paint::kWood);
            for (int i = 0; i < 3; ++i) Bush(&decor, {-0.5f + 0.5f * i, 0.4f, 0}, 0.45f, theme.accent);
            break;
        default:
            Block(&decor, "Pedestal", MeshShape::Cylinder, {0, 0, 0}, {0.7f, 0.5f, 0.7f}, paint::kStone);
            Shape(&decor, "Figure", MeshShape::Cone, {0, 1.0f, 0}, {0.6f, 1.0f, 0.6f}, theme.roof);
            break;
    }
    decor.SetActive(false);
    return decor;
}

// The id indexes kThemes, kAreaZ and park.areas alike, so it must be 0 to 2. Nothing made here
// wakes during the call, because the park's root is still inactive; components can therefore be
// linked in any order as long as it is done before the function returns.
void Builder::Area(GameObject* root, int id) {
    using namespace where;
    const Theme& theme = kThemes[id];
    const vec3 c{kZoneX, 0.0f, kAreaZ[id]};
    ParkAreaRefs& refs = park.areas[id];
    refs.id = id;
    refs.centre = c;

    // Two levels of parent are needed: area is switched off while the zone is closed, but the exit
    // arch and the building site must not vanish with it, so they hang on holder instead. Both
    // nodes sit at the origin, which is why the children add c themselves.
    GameObject& holder = Node(std::string(theme.name) + "Zone", root);
    GameObject& area = Node(theme.name, &holder);
    area.SetActive(false);
    refs.area = &area;

    // The stall: counter with stands in front, chefs behind, the line snaking south.
    GameObject& stallObject = Node("Stall", &area, c + vec3(kCounterX, 0, kCounterZ));
    Stall& stall = stallObject.AddComponent<Stall>();
    refs.stall = &stall;
    stall.floatingTextTemplate = goldText;
    for (int level = 0; level < kStallModels; ++level)
        stall.stallModelList.push_back(&StallModel(&stallObject, level, theme));
    // Covers counter, side wings and kitchen: relative to c, x runs from -3.6 to 5.2 and z from
    // 2.6 to 5.2. The front edge is the counter's own front, so the serving stands at z 2.0 stay
    // on walkable ground.
    park.navSource.AddObstacleBox(
        c + vec3(kCounterX - kCounterWidth * 0.5f - 0.9f, 0, kCounterZ - kCounterDepth * 0.5f),
        c + vec3(kCounterX + kCounterWidth * 0.5f + 0.9f, 2.0f, kCounterZ + 2.0f));
    for (int i = 0; i < kChefs; ++i) {
        // Four chefs stand 1.5 apart, from -2.2 to 2.3 along the counter. Only the first is active
        // at the start; the list order is the order they were placed, left to right.
        GameObject& chef = Chef(&stallObject, {-2.2f + 1.5f * i, 0, 0.95f});
        chef.SetActive(i == 0);
        stall.chefList.push_back(&chef);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& sparkle = Node("LevelUpSparkle", &stallObject, {-2.0f + 4.0f * i, 2.2f, -0.8f});
        auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
        effect.style = engine::ParticleStyle::Sparkle;
        // Otherwise the burst would play as soon as the stall wakes, not when a level is gained.
        effect.playOnAwake = false;
        effect.duration = 0.6f;
        effect.burstCount = 24;
        effect.emissionRate = 20.0f;
        effect.startLifetime = 0.9f;
        stall.lvUpEVfx.push_back(&effect);
    }
    // Stands open from the middle of the counter outwards.
    for (int i = 0; i < kStands; ++i) {
        const int step = i / 2;
        // Even stands go to the left and odd ones to the right, a pair per step. Stand 0 is at
        // -0.35, stand 1 at 0.35, stand 2 at -1.05, and stand 9 ends at 3.15, still within the
        // counter's half width of 3.5.
        const float offset =
            (0.5f + static_cast<float>(step)) * kStandSpacing * (i % 2 == 0 ? -1.0f : 1.0f);
        stall.standList.push_back(&MakeStand(&area, "Stand" + std::to_string(i),
                                             c + vec3(kCounterX + offset, 0, kStandZ), 0.0f));
    }

    GameObject& queueObject = Node("Queue", &area);
    WaitingQueue1& queue = queueObject.AddComponent<WaitingQueue1>();
    // All 25 markers are made now, although the line starts with a size of 5, so a longer line
    // finds its places ready.
    queue.positionTFList = Markers(&queueObject, AreaQueuePoints(c));
    queue.defaultSize = 5;
    // Only the first area asks for guests at the start, as it is the only one open then.
    queue.spawnAiOnStart = id == 0;
    stall.waitingQueue = &queue;
    refs.queue = &queue;

    // Sights.
    const vec3 sights[2] = {kSightA, kSightB};
    const vec3 standAt[2] = {kSightAStand, kSightBStand};
    for (int s = 0; s < 2; ++s) {
        GameObject& sightObject = Node("Sight" + std::to_string(s), &area, c + sights[s]);
        SightShape(&sightObject, id, s, theme);
        GameObject& centre = Node("StandCenter", &sightObject);
        // Set with SetPosition because the parent already stands at the sight; passing c +
        // standAt[s] to Node as a local offset would add the sight's position a second time.
        centre.transform().SetPosition(c + standAt[s]);
        Sight& sight = sightObject.AddComponent<Sight>();
        sight.standCenter = &centre.transform();
        stall.sightList.push_back(&sight);
        // The box reaches 0.55 to each side of the sight, while the spots where guests stop are
        // 1.4 and 1.6 away from it. Keep that distance when moving either, or the stop falls
        // inside the obstacle.
        park.navSource.AddObstacleBox(c + sights[s] - vec3(0.55f, 0, 0.55f),
                                      c + sights[s] + vec3(0.55f, 2.0f, 0.55f));
    }

    GameObject& exit = Node("Exit", &area, c + kAreaExit);
    stall.exist = &exit.transform();
    // Stands 0.6 beyond the point guests walk to, so they head for the opening between its posts,
    // which are 0.8 to each side.
    GameObject& exitArch = Node("ExitArch", &holder, c + kAreaExit + vec3(0.6f, 0, 0));
    for (float z : {-0.8f, 0.8f})
        Block(&exitArch, "Post", MeshShape::Box, {0, 0, z}, {0.2f, 1.8f, 0.2f}, theme.trim);
    Shape(&exitArch, "Top", MeshShape::Box, {0, 1.9f, 0}, {0.25f, 0.25f, 1.9f}, theme.roof);

    // Reward points: a coin on a little pedestal, tapped in the world.
    for (int r = 0; r < 2; ++r) {
        GameObject& point = Node("RewardPoint" + std::to_string(r), &area, c + kRewardPoints[r]);
        Block(&point, "Pedestal", MeshShape::Cylinder, {0, 0, 0}, {0.5f, 0.35f, 0.5f}, paint::kStone);
        Shape(&point, "Chest", MeshShape::Box, {0, 0.55f, 0}, {0.55f, 0.4f, 0.4f}, paint::kWood);
        engine::Canvas& canvas = WorldCanvas("Reward", &point, {0, 1.5f, 0}, {130, 130});
        engine::Button& button =
            engine::DefaultControls::CreateButton("Coin", &canvas.gameObject(), "", {130, 130});
        // Relies on CreateButton having put an Image on the button's own object, since the result
        // is dereferenced directly.
        engine::Image& coin = *button.gameObject().GetComponent<engine::Image>();
        coin.sprite = sprites.coin;
        coin.touchMargin = glm::vec4(14.0f);  // a fingertip from the zone's view
        button.interactable = false;  // it rests first
        RewardSight& reward = point.AddComponent<RewardSight>();
        reward.rewardBttn = &button;
        reward.floatingTextTemplate = goldText;
        reward.offset = {0, 0.5f, 0};
        refs.rewardSights.push_back(&reward);
        // Guests have to walk around the pedestal; the box is slightly wider than its 0.5 so they
        // don't brush against it.
        park.navSource.AddObstacleBox(c + kRewardPoints[r] - vec3(0.3f, 0, 0.3f),
                                      c + kRewardPoints[r] + vec3(0.3f, 0.8f, 0.3f));
    }

    for (int d = 0; d < 4; ++d)
        refs.decorations.push_back(&AreaDecoration(&area, id, d, c + kAreaDecor[d], theme));

    // Area 0 is open from the start, so it gets no building site, and contruction and
    // contructionBtn stay as ParkRefs left them. Code using them has to allow for that.
    if (id > 0) {
        GameObject& site = Node(std::string(theme.name) + "Contruction", &holder, c);
        // The site starts hidden even though its area is closed; showing it is left to whoever
        // holds refs.contruction.
        site.SetActive(false);
        refs.contruction = &site;
        // The limit is a little over 5.0 so that the barrier at the end value is not lost. Nine
        // barriers of 1.1 at steps of 1.25 leave gaps of 0.15 between them.
        for (float x = -5.0f; x <= 5.01f; x += 1.25f)
            for (float z : {-5.6f, 5.0f})
                Block(&site, "Barrier", MeshShape::Box, {x + 0.6f, 0, z}, {1.1f, 0.7f, 0.12f},
                      paint::kConstruction);
        for (float x : {-4.6f, 5.4f})
            for (float z = -5.0f; z <= 4.5f; z += 1.25f)
                Block(&site, "Barrier", MeshShape::Box, {x, 0, z}, {0.12f, 0.7f, 1.1f},
                      paint::kConstruction);
        Block(&site, "CraneMast", MeshShape::Box, {3.5f, 0, 2.5f}, {0.4f, 5.0f, 0.4f},
              paint::kConstruction);
        Shape(&site, "CraneJib", MeshShape::Box, {2.0f, 5.0f, 2.5f}, {4.0f, 0.3f, 0.3f},
              paint::kConstruction);
        for (int i = 0; i < 4; ++i)
            Block(&site, "Cone", MeshShape::Cone, {-2.5f + 1.3f * i, 0, -2.0f}, {0.35f, 0.55f, 0.35f},
                  paint::kOrange);
        // A half-built stall in scaffolding.
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
            for (float z : {2.6f, 4.0f})
                Block(&site, "Scaffold", MeshShape::Box, {x, 0, z}, {0.1f, 2.6f, 0.1f}, paint::kWood);
        for (float y : {1.0f, 2.0f}) {
            Shape(&site, "Plank", MeshShape::Box, {0, y, 2.6f}, {6.2f, 0.08f, 0.3f}, paint::kWood);
            Shape(&site, "Plank", MeshShape::Box, {0, y, 4.0f}, {6.2f, 0.08f, 0.3f}, paint::kWood);
        }
        Block(&site, "Foundation", MeshShape::Box, {0, 0, 3.3f}, {6.6f, 0.3f, 1.8f}, paint::kStone);
        // Sunk by 0.4 so that only the upper part of the ball shows, as a heap about 1.0 high.
        Block(&site, "Sand", MeshShape::Sphere, {-1.5f, -0.4f, 1.5f}, {2.6f, 1.4f, 2.0f},
              {0.90f, 0.80f, 0.55f, 1});
        Block(&site, "SignPost", MeshShape::Cylinder, {0.5f, 0, -1.0f}, {0.12f, 1.6f, 0.12f},
              paint::kWood);
        // Big enough to tap from the zone's view; opening plays an ad, which its badge says.
        engine::Canvas& canvas = WorldCanvas("OpenSign", &site, {0.5f, 2.6f, -1.0f}, {340, 170});
        engine::Button& button =
            engine::DefaultControls::CreateButton("OpenButton", &canvas.gameObject(), "OPEN", {340, 170});
        button.gameObject().GetComponent<engine::Image>()->sprite = sprites.build;
        // The caption is styled only if the button has a child named Text; without one the button
        // still works, just with no restyled label.
        if (GameObject* caption = button.gameObject().FindChild("Text")) {
            engine::Text& text = *caption->GetComponent<engine::Text>();
            text.fontSize = 64;
            text.fontStyle = engine::FontStyle::Bold;
            text.color = engine::Color::white();
            text.alignment = engine::TextAnchor::MiddleCenter;
            engine::RectTransform& rect = engine::RectTransform::Of(*caption);
            // Caption and badge share the 340 wide button. Centred at -50 and 210 wide, the
            // caption ends at 55; the badge, centred 65 in from the right edge at 170, spans 55 to
            // 155. They just meet, so a wider caption would run under the badge.
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({210, 110});
            rect.SetAnchoredPosition({-50, 0});
        }
        engine::Image& badge = engine::DefaultControls::CreateImage("AdBadge", &button.gameObject(), {100, 70});
        badge.sprite = sprites.adBadge;
        // The badge covers part of the button, so it is kept out of hit testing and a tap on it
        // counts for the button.
        badge.raycastTarget = false;
        engine::RectTransform& badgeRect = engine::RectTransform::Of(badge.gameObject());
        badgeRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        badgeRect.SetAnchoredPosition({-65, 0});
        refs.contructionBtn = &button;
    }
    // Japan is open from the start; the others wait for the area manager.
    area.SetActive(id == 0);
}

}  // namespace game::park_layout
