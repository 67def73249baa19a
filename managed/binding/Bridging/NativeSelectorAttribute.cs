using System;

namespace Kestavo.Bridging {
	// Names the Objective-C selector that a managed member answers.
	[AttributeUsage (AttributeTargets.Method | AttributeTargets.Constructor | AttributeTargets.Property, AllowMultiple = false)]
	public sealed class NativeSelectorAttribute : Attribute {
		public NativeSelectorAttribute (string selector)
		{
			Selector = selector;
		}

		public string Selector { get; }
	}
}
