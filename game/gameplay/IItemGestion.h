#pragma once
// What holds items: they can be added and removed.

template <class T>
class IItemGestion {
  public:
    virtual ~IItemGestion() = default;
    virtual void AddItem(T item) = 0;
    virtual void RemoveItem(T item) = 0;
};
