package org.w3c.dom;

public interface Node {
}
