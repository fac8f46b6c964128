#pragma once
// One cell of a singly linked list: a data pointer and a next pointer, neither owned by the
// node. Whoever builds a list releases its nodes and their data.

class ListNode {
 public:
  ListNode() = default;

  void SetData(void* data) { data_ = data; }
  void* GetData() const { return data_; }
  void SetNext(ListNode* next) { next_ = next; }
  ListNode* GetNext() const { return next_; }

 private:
  void* data_ = nullptr;
  ListNode* next_ = nullptr;
};
