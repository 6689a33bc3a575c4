package org.w3c.dom;

public interface Element extends Node {
}
