#pragma once

// Keeps the program's own moves of the level lists from counting as the user's.
class ListUpdate {
public:
    explicit ListUpdate(int& counter) : counter_(counter) { ++counter_; }
    ~ListUpdate() { --counter_; }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    int& counter_;
};
