// The start-up baseline: the runtime alone, running an empty Main.
static class EmptyMain {
	static void Main ()
	{
	}
}
