package item33;

/**
 * Class comment.
 * @author someone
 * @foo not a tag the model knows // expect: Unsupported Javadoc tag: @foo
 */
public class Tags {
    /**
     * A field.
     * @serialField fine
     * @Serial capitalised // expect: Unsupported Javadoc tag: @Serial
     */
    int field;

    /**
     * A method.
     * @param a the value
     * @return nothing
     * @todo later // expect: Unsupported Javadoc tag: @todo
     * @serialData fine
     * @invariant fine
     */
    int method(int a) {
        return a;
    }

    /**
     * A constructor with two unsupported tags.
     * @Param capitalised // expect: Unsupported Javadoc tag: @Param
     * @since 1.0
     * @fixme soon // expect: Unsupported Javadoc tag: @fixme
     */
    Tags() {
    }

    /**
     * No tags at all, whatever the text says about @nothing.
     */
    void plain() {
        /**
         * A local class: its fields' comments are examined (the parser attaches no comment to the
         * class itself here).
         * @local
         */
        class Local {
            /** @localField // expect: Unsupported Javadoc tag: @localField
             */
            int x;

            /** @localMethod not examined
             */
            void m() {
            }
        }
    }

    Object anonymous = new Object() {
        /** @anonymousMethod // expect: Unsupported Javadoc tag: @anonymousMethod
         */
        public String toString() {
            return "";
        }
    };
}

// An instance initializer block is walked like a static one: the methods it calls and the methods of a
// class declared in it are not examined from there.
class Initialised {
    {
        Helper.help();
        class InBlock {
            /** @inInstanceBlock
             */
            void m() {
            }
        }
    }
}

class Helper {
    /** @helperTag // expect: Unsupported Javadoc tag: @helperTag
     */
    static void help() {
    }
}
