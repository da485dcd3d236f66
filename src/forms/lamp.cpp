#include "forms/lamp.h"

int CLampArrayArray::DeleteGroup(int groupId) {
  for (int i = 0; i < Count(); ++i) {
    if (GetGroup(i)->GroupId == groupId) {
      RemoveAt(i);
      return i;
    }
  }
  return -1;
}

void CLampArrayArray::FormRemoved(int index) {
  for (CLampArray* group : *this)
    if (group->GroupId > index) --group->GroupId;
}
