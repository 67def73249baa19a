using System;

namespace Kestavo.Bridging {
	// Ties a managed type to the Objective-C class (or protocol) of this name.
	[AttributeUsage (AttributeTargets.Class | AttributeTargets.Interface, AllowMultiple = false)]
	public sealed class NativeClassAttribute : Attribute {
		public NativeClassAttribute (string name)
		{
			Name = name;
		}

		public string Name { get; }
	}
}
