/*
 * Prints a message's fields except direction, raw text and ball z, then flushes.
 */
#include "Message.h"

#include <iostream>

void Message::print() const {
  std::cout << "time " << time << " prefix " << prefix << " id " << id << " rID " << robotID << " cost "
            << cost << " ball x: " << ball.x() << " ball.y: " << ball.y() << std::endl;
}
