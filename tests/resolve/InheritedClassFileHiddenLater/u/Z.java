package u;

import ja.*;

// X here is the source u.X: the unit's package comes before an on-demand import.
public class Z extends X {
}
