namespace Kestavo {
	// The entry point. It holds nothing else: the first free type takes TypeDef row 2, and its
	// methods must fit the rows before MainWindow's.
	static class Program {
		static int Main (string [] args)
		{
			return AppSession.Run (args);
		}
	}
}
