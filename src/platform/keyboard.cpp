/*
 * Keeps a BIOS-like ring of keystrokes: a host adds at the tail through FeedKey, and InKey polls
 * the host, then takes from the head.
 */
#include "platform/keyboard.h"

#include "host_api/feed.h"
#include "platform/machine.h"

namespace kit {

bool FeedKey(std::uint8_t ascii, std::uint8_t scan) {
  KeyBuffer& k = machine.keys;
  // With 16 slots and one always left empty, head equal to tail means empty, so at most 15 keys
  // can wait.
  const int next = (k.tail + 1) % static_cast<int>(k.ring.size());
  if (next == k.head) return false;  // full: the keystroke is lost, as on a PC
  k.ring[k.tail] = {ascii, scan};
  k.tail = next;
  return true;
}

std::string InKey() {
  PollHost(PollKind::Keyboard);
  KeyBuffer& k = machine.keys;
  if (k.head == k.tail) return {};
  const KeyBuffer::Key key = k.ring[k.head];
  k.head = (k.head + 1) % static_cast<int>(k.ring.size());
  if (key.ascii != 0) return std::string(1, static_cast<char>(key.ascii));
  return std::string{'\0', static_cast<char>(key.scan)};
}

}  // namespace kit
