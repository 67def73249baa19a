using System;
using System.Linq;

namespace Kestavo.Layout {
	// A binding method without [NativeSelector] answers a selector when it is named "Invoke" and the
	// selector's first part, capitalised, and takes one parameter per colon:
	// conformsToProtocol: is answered by InvokeConformsToProtocol (IntPtr).
	static class SelectorConvention {
		public static string HandlerName (string selector)
		{
			string first = selector.Split (':') [0];
			return "Invoke" + char.ToUpperInvariant (first [0]) + first.Substring (1);
		}

		public static int ArgumentCount (string selector)
		{
			return selector.Count (c => c == ':');
		}
	}
}
