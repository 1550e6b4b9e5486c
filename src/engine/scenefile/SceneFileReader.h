// Loads scene files (".csb"): JSON node trees with an embedded timeline (docs/scene-files.md).
//
// createNode builds the tree: plain nodes, sprites, TTF text, number labels, loading bars and nested
// scene files. createTimeline builds the file's timeline, to be run on the root loaded from the same
// file. Bad data never crashes: a missing or malformed file logs one line (tag "scene") with the file
// and the place of the fault and gives an empty plain node; an unknown node type becomes a plain
// node, a bad field keeps its default, each logged.
#pragma once

#include <string>

namespace engine {

class Node;
class Timeline;

class SceneFileReader {
public:
    // The root of the tree in `file` (autoreleased, no parent). Never null.
    static Node* createNode(const std::string& file);
    // The timeline of `file` (autoreleased, not started). Never null: a file without a timeline,
    // or one that cannot be read, gives an empty timeline of 0 frames.
    static Timeline* createTimeline(const std::string& file);
};

}  // namespace engine
