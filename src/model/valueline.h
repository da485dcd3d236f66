// Undo and redo records of the base drawing: a changed line length or a
// dragged corner. A record lives in exactly one of the two lists; undo and
// redo hand the same object from one list to the other.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "model/floatpoint.h"
#include "model/lists.h"

// A whole room replaced by one command (the corner count applied, an
// ellipse generated); the window knows what it holds.
struct CRoomChange;

struct CValueLine {
  // The line's name, or the corner's for a drag.
  std::string Name;
  // Line change: the length after the edit; -1 when the edit deleted the line.
  double NewValue = 0;
  // Line change: the length before the edit; -1 when the edit added the line.
  double OldValue = 0;
  // Corner drag: the positions after and before.
  CFloatPoint NewPos;
  CFloatPoint OldPos;
  bool IsPointMove = false;
  // Whole room: the room on the other side of the command; undo and redo
  // exchange it with the document's. Null for the other edits.
  std::shared_ptr<CRoomChange> Room;
};

class CValueLineArray : public CObectArray<CValueLine> {
 public:
  int AddValueLine(std::string name, double oldLength, double newLength) {
    auto record = std::make_unique<CValueLine>();
    record->Name = std::move(name);
    record->OldValue = oldLength;
    record->NewValue = newLength;
    return Append(std::move(record));
  }

  int AddPointMove(std::string name, CFloatPoint oldPos, CFloatPoint newPos) {
    auto record = std::make_unique<CValueLine>();
    record->Name = std::move(name);
    record->OldPos = std::move(oldPos);
    record->NewPos = std::move(newPos);
    record->IsPointMove = true;
    return Append(std::move(record));
  }

  int AddRoomChange(std::shared_ptr<CRoomChange> room) {
    auto record = std::make_unique<CValueLine>();
    record->Room = std::move(room);
    return Append(std::move(record));
  }

  CValueLine* UndoListItem(int index) const { return Get(index); }
  // Takes over a record, typically one just removed from the other list.
  int UndoListAdd(std::unique_ptr<CValueLine> record) { return Append(std::move(record)); }
};
