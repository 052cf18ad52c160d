// The shared library is made only of the areas linked into it.
