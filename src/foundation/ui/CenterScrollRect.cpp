/*
 * Shows a row of cells in which the one nearest the centre is largest and drawn on top, with its
 * neighbours shrinking by distance. RefillCells builds the row from recycled cells and snaps to a
 * start index. Once a drag has set IsInit, Update picks the nearest cell each frame and passes it
 * to ProcessCenter, which reports a new target, resizes the cells and eases the content towards
 * the centre. That easing waits while IsDrag or IsMove is set, so it does not work against the
 * scroll view.
 */
#include "foundation/ui/CenterScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/resources/FileSystem.h"

#include <cmath>
#include <cstdlib>
#include <string>

engine::RectTransform* CenterScrollRect::Content() const {
  const engine::ScrollRect* view = ScrollRect.get();
  return view ? view->content.get() : nullptr;
}

// Takes from the front and discards references whose cell has been destroyed; null means that the
// caller has to clone a new one.
engine::RectTransform* CenterScrollRect::GetCache() {
  while (!CacheList.empty()) {
    engine::Ref<engine::RectTransform> cell = CacheList.front();
    CacheList.erase(CacheList.begin());
    if (cell) return cell.get();
  }
  return nullptr;
}

void CenterScrollRect::RefillCells(int inStartIndex) {
  engine::GameObject* prefab = ObjectPrefab.get();
  if (!prefab) return;
  // The template stays inactive, and each cell is activated only after ItemDisplayAction has
  // filled it, so no cell appears with old content.
  EngineHelper::SetActivity(prefab, false);
  if (!ObjectPrefabRect) ObjectPrefabRect = prefab->GetComponent<engine::RectTransform>();

  for (const auto& cell : ObjectList) {
    if (!cell) continue;
    CacheList.push_back(cell);
    EngineHelper::SetActivity(cell->gameObject(), false);
  }
  ObjectList.clear();
  CanvasMap.clear();

  engine::Transform* parent = prefab->transform()->parent();
  for (int i = 0; i < totalCount; ++i) {
    engine::RectTransform* cell = GetCache();
    if (!cell) {
      cell = FileSystem::InstantiateObject(ObjectPrefabRect.get());
      if (!cell) {
        engine::Log::Warningf("[CenterScrollRect] '{}': the cell template has no rectangle", gameObject()->name());
        // The row is then shorter than totalCount, which is why centring counts ObjectList
        // instead.
        break;
      }
      cell->transform()->SetParent(parent, false);
    }
    engine::GameObject* go = cell->gameObject();
    go->set_name(prefab->name() + "(" + std::to_string(i) + ")");
    if (ItemDisplayAction) ItemDisplayAction(cell->transform(), i);
    cell->transform()->SetAsLastSibling();
    EngineHelper::SetActivity(go, true);
    ObjectList.emplace_back(cell);
    if (engine::Canvas* canvas = go->GetComponent<engine::Canvas>()) CanvasMap[i] = canvas;
  }

  // Each cell was just moved to the end, so the right spacers must be moved behind them again
  // after every refill.
  for (const auto& spacer : LeftEmptyList)
    if (spacer) spacer->transform()->SetAsFirstSibling();
  for (const auto& spacer : RightEmptyList)
    if (spacer) spacer->transform()->SetAsLastSibling();

  ProcessCenter(inStartIndex, true);
}

void CenterScrollRect::ProcessCenter(int inTargetIndex, bool Set) {
  const int count = static_cast<int>(ObjectList.size());
  // A refill that starts at the index already held does not report it again. The action runs
  // before the new index is stored.
  if (inTargetIndex >= 0 && ChangeTargetAction && inTargetIndex != _NowTargetIndex && inTargetIndex < count) {
    engine::RectTransform* cell = ObjectList[static_cast<std::size_t>(inTargetIndex)].get();
    ChangeTargetAction(cell ? cell->transform() : nullptr, inTargetIndex);
  }
  _NowTargetIndex = inTargetIndex;
  ProcessSize(inTargetIndex, Set);

  if (IsDrag || IsMove) return;
  engine::RectTransform* content = Content();
  if (!content) return;
  // With a pitch of 100 and 5 cells, mid is 2: target 0 gives x = 200, target 2 gives 0 and target
  // 4 gives -200. With 4 cells the centre lies between two cells, so half a pitch is corrected:
  // target 1 gives 50 and target 2 gives -50. Center is added to each.
  const int mid = MathHelper::FloorToInt(static_cast<float>(count) * 0.5f);
  const engine::GridLayoutGroup* layout = ListLayout.get();
  const float pitch = layout ? layout->cellSize.x + layout->spacing.x : 0.0f;
  float e = static_cast<float>(std::abs(mid - inTargetIndex)) * pitch;
  if (count % 2 == 0) e += inTargetIndex < mid ? -pitch / 2 : pitch / 2;
  const engine::Vector3 goal =
      engine::Vector3{inTargetIndex < mid ? e : -e, content->anchoredPosition.y, 0} + Center;

  if (Set && inTargetIndex >= 0 && inTargetIndex < count) {
    content->SetAnchoredPosition3D(goal);
    if (engine::RectTransform* cell = ObjectList[static_cast<std::size_t>(inTargetIndex)].get())
      cell->transform()->SetPosition(transform()->position());
  } else {
    content->SetAnchoredPosition3D(
        engine::Vector3::Lerp(content->anchoredPosition3D(), goal, engine::Time::deltaTime() * MoveCenterSpeed));
  }
}

void CenterScrollRect::ProcessSize(int inTargetIndex, bool Set) {
  // ShowCount 5 gives half = 2, so the target and two cells on each side stay visible; ShowCount 4
  // rounds up to the same. The orders are then 3 for the target, 2 and 1 outwards, and 0 for cells
  // scaled to zero.
  const int half = MathHelper::CeilToInt(static_cast<float>(ShowCount - 1) * 0.5f);
  const float blend = engine::Time::deltaTime() * SizeSpeed;
  for (std::size_t i = 0; i < ObjectList.size(); ++i) {
    engine::RectTransform* cell = ObjectList[i].get();
    if (!cell) continue;
    const int d = std::abs(static_cast<int>(i) - inTargetIndex);
    int order = 0;
    if (d > half) {
      cell->transform()->SetLocalScale(engine::Vector3::zero());
    } else {
      order = half + 1 - d;
      const engine::Vector3 goal = engine::Vector3::one() * (CenterSize - static_cast<float>(d) * SizeInterval);
      cell->transform()->SetLocalScale(Set ? goal : engine::Vector3::Lerp(cell->transform()->localScale(), goal, blend));
    }
    // A cell without a canvas of its own still gets its size; only its
    // drawing order cannot be set.
    auto canvas = CanvasMap.find(static_cast<int>(i));
    if (canvas != CanvasMap.end() && canvas->second) {
      canvas->second->sortingOrder = order;
    } else if (!missingCanvasLogged_) {
      missingCanvasLogged_ = true;
      engine::Log::Warningf("[CenterScrollRect] '{}': cell {} has no canvas of its own; its drawing order stays",
                            gameObject()->name(), i);
    }
  }
}

int CenterScrollRect::GetTargetIndex() const {
  const engine::Vector3 centre = transform()->position();
  // Stays -1 when no living cell exists, which makes Update stop; at equal distances the lower
  // index wins.
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < ObjectList.size(); ++i) {
    const engine::RectTransform* cell = ObjectList[i].get();
    if (!cell) continue;
    const float distance = engine::Vector3::Distance(cell->transform()->position(), centre);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

void CenterScrollRect::Update() {
  if (!IsInit) return;
  const int target = GetTargetIndex();
  if (target < 0) return;
  ProcessCenter(target, false);
  engine::RectTransform* content = Content();
  if (IsDrag || !IsMove || !content) return;
  const float x = content->anchoredPosition.x;
  // A change below 1 since the last stored position, such as 120 to 120.6, counts as rest.
  // Clearing IsMove lets ProcessCenter ease the content from the next update on.
  if (std::fabs(std::fabs(theLastScrollRectX) - std::fabs(x)) < 1) {
    if (engine::ScrollRect* view = ScrollRect.get()) view->StopMovement();
    IsMove = false;
  }
  theLastScrollRectX = x;
}

void CenterScrollRect::OnBeginDrag(engine::PointerEventData&) {
  IsInit = true;
  IsDrag = true;
  IsMove = true;
}

void CenterScrollRect::OnDrag(engine::PointerEventData&) { IsDrag = true; }

// IsMove stays set, so the content can coast after release until Update finds it at rest.
void CenterScrollRect::OnEndDrag(engine::PointerEventData&) { IsDrag = false; }

// Leaving the area counts as a release, but a further drag event sets IsDrag again.
void CenterScrollRect::OnPointerExit(engine::PointerEventData&) { IsDrag = false; }
