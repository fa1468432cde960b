#pragma once

namespace engine {

class GameObject;
class Transform;

// The pieces and holders of shattered sprites, kept for the next break instead of destroyed:
// once the pool has grown to the most pieces on screen at once, breaking a sprite makes no
// objects. Free ones wait, switched off, under one object that outlives scene changes.
class ShardPool {
 public:
  // An inactive piece under `holder`, as a fresh one: a SpriteRenderer and a Rigidbody2D that
  // stand still, no turn, no scale, layer 0.
  static GameObject* TakePiece(Transform* holder);
  // `count` such pieces into `out`, for one break: the pool's own checks are made once.
  static void TakePieces(Transform* holder, int count, GameObject** out);
  // Switches the piece off and keeps it; its holder loses it at once.
  static void GivePiece(GameObject* piece);
  // A holder under `parent` with its ShardHolder switched off and no pieces; behaviours the
  // last user added stay, switched off.
  static GameObject* TakeHolder(Transform* parent);
  // Keeps the holder and gives back the pieces it still holds.
  static void GiveHolder(GameObject* holder);
  // Free pieces waiting now.
  static int freePieces();
  static int freeHolders();

  // Pieces (and a holder) set aside for a sprite that may break later (SpriteShatter::Bake): the
  // pool makes what it lacks now, so that the break itself makes nothing. Withdraw gives the
  // promise up (the sprite broke or left); what was made stays in the pool.
  static void Promise(int pieces);
  static void Withdraw(int pieces);
  static int promisedPieces();
  // Runs on every holder the pool makes (a game adds the behaviours its holders get later, off).
  static void SetHolderSetUp(void (*setUp)(GameObject& holder));
};

}  // namespace engine
